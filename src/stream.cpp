#include "stream.hpp"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace area {

void output::write(std::string_view text) noexcept
{
    if (text.size() > sizeof buffer_ - buffered_) {
        drain(buffer_, buffered_);
        buffered_ = 0;
        if (text.size() > sizeof buffer_) {
            drain(text.data(), text.size());
            return;
        }
    }
    for (const char byte : text) // a loop, not memcpy: see error_text
        buffer_[buffered_++] = byte;
}

void output::write_line(std::string_view text) noexcept
{
    write(text);
    write("\n");
}

bool output::flush() noexcept
{
    drain(buffer_, buffered_);
    buffered_ = 0;
    return error_ == 0;
}

void output::drain(const char* data, std::size_t size) noexcept
{
    if (error_ != 0)
        return; // the first failure is the one reported; later bytes are lost with it
    if (memory_ != nullptr) {
        const std::size_t room = memory_capacity_ - memory_size_;
        const std::size_t kept = size < room ? size : room;
        for (std::size_t i = 0; i < kept; ++i)
            memory_[memory_size_ + i] = data[i];
        memory_size_ += kept;
        if (kept < size)
            error_ = ENOSPC;
        return;
    }
    while (size != 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

input::input(const char* data, std::size_t size) noexcept
    : ended_(true)
    , next_(reinterpret_cast<const unsigned char*>(data))
    , last_(reinterpret_cast<const unsigned char*>(data) + size)
{
}

bool input::refill() noexcept
{
    if (ended_)
        return false;
    if (prompt_sink_ != nullptr)
        prompt_sink_->flush();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_, sizeof buffer_);
        if (got > 0) {
            next_ = buffer_;
            last_ = buffer_ + got;
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error_ = errno;
        ended_ = true;
        return false;
    }
}

std::string_view error_text(int error) noexcept
{
    // Measured by hand rather than with strlen, and texts are copied by hand
    // rather than with memcpy: with every symbol bound at start-up (-z now),
    // each C library function the program imports costs a lookup on every
    // run, used or not, and these two are among the dearest to look up.
    const char* text = std::strerror(error);
    std::size_t length = 0;
    while (text[length] != '\0')
        ++length;
    return {text, length};
}

} // namespace area
