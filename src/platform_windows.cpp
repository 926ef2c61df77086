// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The streams' side that talks to Windows, through its C runtime (MinGW-w64
// and MSVC both provide these).
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "console_windows.hpp"
#include "platform.hpp"

namespace area::platform {

namespace {
// _read and _write count in unsigned int; larger requests go in pieces.
constexpr std::size_t largest_request = 1u << 30;
} // namespace

void open_standard_streams() noexcept
{
    // The C runtime opens them in text mode: "\n" would be written "\r\n" and
    // a Ctrl-Z byte would end the input. The program reads and writes bytes
    // exactly as on every other system.
    _setmode(standard_input, _O_BINARY);
    _setmode(standard_output, _O_BINARY);
    _setmode(standard_error, _O_BINARY);
}

std::ptrdiff_t read(int fd, void* buffer, std::size_t size) noexcept
{
    return _read(fd, buffer, static_cast<unsigned>(size < largest_request ? size : largest_request));
}

std::ptrdiff_t write(int fd, const void* data, std::size_t size) noexcept
{
    return _write(fd, data, static_cast<unsigned>(size < largest_request ? size : largest_request));
}

int last_error() noexcept { return errno; }

std::string_view error_text(int error) noexcept { return std::strerror(error); }

bool keeps_window_open(const console_facts& facts) noexcept
{
    return facts.attached_processes == 1 && facts.input_is_console && facts.output_is_console;
}

namespace {

bool is_console(DWORD standard_handle)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(standard_handle), &mode) != 0;
}

} // namespace

void before_exit() noexcept
{
    DWORD processes[2];
    const console_facts facts{
        GetConsoleProcessList(processes, 2), is_console(STD_INPUT_HANDLE), is_console(STD_OUTPUT_HANDLE)};
    if (!keeps_window_open(facts))
        return;
    constexpr std::string_view notice = "\nPress Enter to close this window.";
    if (write(standard_output, notice.data(), notice.size()) < 0)
        return;
    // Until Enter, or the end of input (Ctrl-Z, Enter). The console hands
    // over whole lines, so the rest of the line the last answer stood on is
    // already in the dialogue's buffer: this waits for a new Enter.
    for (;;) {
        char typed[256];
        const std::ptrdiff_t got = read(standard_input, reinterpret_cast<unsigned char*>(typed), sizeof typed);
        if (got <= 0 || std::memchr(typed, '\n', static_cast<std::size_t>(got)) != nullptr)
            return;
    }
}

} // namespace area::platform
