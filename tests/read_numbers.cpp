// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// Reads one number a line from standard input, as the program reads a
// measurement, and writes its binary32 bits in hexadecimal ("none" for a
// line with no number). It is linked as the program is, with the same C
// library, so that the reader's results can be checked with that library
// where the tests themselves cannot be linked with it (a static musl build).
#include <bit>
#include <cstdint>

#include "number.hpp"
#include "platform.hpp"
#include "stream.hpp"

namespace {

// In static storage, as the program's are (see src/main.cpp).
area::output out(area::platform::standard_output);
area::input in(area::platform::standard_input, out);

} // namespace

int main()
{
    area::platform::open_standard_streams();
    for (;;) {
        const auto value = area::read_float(in);
        if (value) {
            char hex[8];
            auto bits = std::bit_cast<std::uint32_t>(*value);
            for (int i = 7; i >= 0; --i, bits >>= 4)
                hex[i] = "0123456789abcdef"[bits & 0xf];
            out.write({hex, sizeof hex});
        } else if (in.peek() == area::input::end) {
            break;
        } else {
            out.write("none");
            while (in.peek() != '\n' && in.peek() != area::input::end)
                in.take();
        }
        out.write("\n");
    }
    return out.flush() ? 0 : 1;
}
