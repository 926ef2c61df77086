// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The buffering, the same on every system; what talks to the system is
// behind platform.hpp.
#include "stream.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform.hpp"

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
    std::memcpy(buffer_ + buffered_, text.data(), text.size());
    buffered_ += text.size();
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
        const std::size_t kept = std::min(size, room);
        std::memcpy(memory_ + memory_size_, data, kept);
        memory_size_ += kept;
        if (kept < size)
            error_ = ENOSPC;
        return;
    }
    while (size != 0) {
        const std::ptrdiff_t written = platform::write(fd_, data, size);
        if (written < 0) {
            error_ = platform::last_error();
            return;
        }
        if (written == 0) {
            // Nothing taken and no error named: asking again could go on for
            // ever, so it is a failure of the device.
            error_ = EIO;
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
    const std::ptrdiff_t got = platform::read(fd_, buffer_, sizeof buffer_);
    if (got > 0) {
        next_ = buffer_;
        last_ = buffer_ + got;
        return true;
    }
    if (got < 0)
        error_ = platform::last_error();
    ended_ = true;
    return false;
}

} // namespace area
