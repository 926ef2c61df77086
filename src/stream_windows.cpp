// The streams' side that talks to Windows, through its C runtime (MinGW-w64
// and MSVC both provide these).
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>

#include "stream.hpp"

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

std::ptrdiff_t read(int fd, unsigned char* buffer, std::size_t size) noexcept
{
    return _read(fd, buffer, static_cast<unsigned>(size < largest_request ? size : largest_request));
}

std::ptrdiff_t write(int fd, const char* data, std::size_t size) noexcept
{
    return _write(fd, data, static_cast<unsigned>(size < largest_request ? size : largest_request));
}

int last_error() noexcept { return errno; }

std::string_view error_text(int error) noexcept { return std::strerror(error); }

} // namespace area::platform
