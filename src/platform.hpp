// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// What differs from one operating system to the next, each system's in one
// file that CMake picks: platform_posix.cpp (read(2), write(2)) and
// platform_windows.cpp (the C runtime's _read, _write and _setmode). The
// dialogue, the reader and the formulas never call it: the streams
// (stream.cpp) do, and what opens them and writes their errors.
#pragma once

#include <cstddef>
#include <string_view>

namespace area::platform {

// The descriptors of standard input, output and error.
inline constexpr int standard_input = 0;
inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;

// Prepares the standard descriptors for use as raw bytes; called once at start.
void open_standard_streams() noexcept;

// Reads up to `size` bytes: the count, 0 at the end of input, or -1 on failure
// (see last_error). An interrupted read is retried.
std::ptrdiff_t read(int fd, void* buffer, std::size_t size) noexcept;

// Writes up to `size` bytes: the count written, or -1 on failure. An
// interrupted write is retried.
std::ptrdiff_t write(int fd, const void* data, std::size_t size) noexcept;

// The errno value of the last failed read or write.
int last_error() noexcept;

// The system's description of the errno value `error`.
std::string_view error_text(int error) noexcept;

// Called once the run has written everything, just before the program ends.
// Where the program's console window closes with it (on Windows, when it was
// started from Explorer and the window is its own), says so and waits for
// Enter, so that the answer stays on screen; elsewhere it does nothing.
void before_exit() noexcept;

} // namespace area::platform
