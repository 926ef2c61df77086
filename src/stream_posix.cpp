// The streams' side that talks to a POSIX system.
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "stream.hpp"

namespace area::system {

void open_standard_streams() noexcept { } // descriptors carry bytes as they are

std::ptrdiff_t read(int fd, unsigned char* buffer, std::size_t size) noexcept
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

std::ptrdiff_t write(int fd, const char* data, std::size_t size) noexcept
{
    for (;;) {
        const ssize_t written = ::write(fd, data, size);
        if (written >= 0 || errno != EINTR)
            return written;
    }
}

int last_error() noexcept { return errno; }

std::string_view error_text(int error) noexcept
{
    // Measured by hand rather than with strlen, and texts are copied by hand
    // rather than with memcpy: with every symbol bound at start-up (-z now),
    // each C library function the program imports costs a lookup on every
    // run, used or not, and these two are among the dearest to look up.
    const char* text = std::strerror(error);
    const char* end = text;
    while (*end != '\0')
        ++end;
    return {text, static_cast<std::size_t>(end - text)};
}

} // namespace area::system
