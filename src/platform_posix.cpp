// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The streams' side that talks to a POSIX system.
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "platform.hpp"

namespace area::platform {

void open_standard_streams() noexcept { } // descriptors carry bytes as they are

std::ptrdiff_t read(int fd, void* buffer, std::size_t size) noexcept
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

std::ptrdiff_t write(int fd, const void* data, std::size_t size) noexcept
{
    for (;;) {
        const ssize_t written = ::write(fd, data, size);
        if (written >= 0 || errno != EINTR)
            return written;
    }
}

int last_error() noexcept { return errno; }

std::string_view error_text(int error) noexcept { return std::strerror(error); }

void before_exit() noexcept { } // a terminal's window belongs to the shell, not to the program

} // namespace area::platform
