// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The program's entry: the standard streams, and one run over them.
#include "menu.hpp"
#include "platform.hpp"
#include "stream.hpp"

namespace {

// The streams' buffers (64 KiB of input, 4 KiB for each output) live in
// static storage rather than on main's stack: some systems give a program a
// small stack (WebAssembly's is 64 KiB by default), and the buffers would
// not fit on it beside anything else.
area::output out(area::platform::standard_output);
area::output errors(area::platform::standard_error);
area::input in(area::platform::standard_input, out);

} // namespace

int main(int argc, char** argv)
{
    area::platform::open_standard_streams();
    const int status = area::run_command(argc, argv, in, out, errors);
    area::platform::before_exit();
    return status;
}
