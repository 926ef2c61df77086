// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// What the program does with its arguments and its first answer.
#include <string_view>

#include "dialogues.hpp"
#include "menu.hpp"
#include "number.hpp"
#include "platform.hpp"
#include "status.hpp"

namespace area {
namespace {

constexpr std::string_view menu = "Enter\n"
                                  "1 to find area of Triangle\n"
                                  "2 for finding area of square\n"
                                  "3 for finding area of Rectangle\n"
                                  "4 for finding area of circle";

constexpr std::string_view usage = "Usage: area [--help | --version]\n"
                                   "Computes the area of a triangle, square, rectangle or circle.\n"
                                   "\n"
                                   "Shows a menu, reads the choice (1 to 4) and then the figure's measurements from\n"
                                   "standard input, and writes the area with six decimals. Numbers are separated by\n"
                                   "white space, on one line or several; the decimal point is always \".\".\n"
                                   "\n"
                                   "  --help     show this text and exit\n"
                                   "  --version  show the version and licence and exit\n"
                                   "\n"
                                   "Exit status: 0 when an area was written or the choice was rejected; 1 when a\n"
                                   "measurement could not be read, or reading or writing failed.\n"
                                   "\n"
                                   "Full documentation: man area\n";

constexpr std::string_view version = "area " AREA_VERSION "\n"
                                     "Copyright (c) 2026 The area developers\n"
                                     "License: MIT. This is free software; there is NO WARRANTY.\n";

// Flushes both streams; a write that failed makes the run fail, said on `errors`.
int finish(output& out, output& errors, int status)
{
    if (!out.flush()) {
        write_error(errors, "write error: ", platform::error_text(out.error()));
        status = status_failed;
    }
    errors.flush();
    return status;
}

} // namespace

int run(input& in, output& out, output& errors)
{
    out.write_line(menu);
    const auto choice = read_int(in);
    int status = status_ok;
    if (choice && *choice >= 1 && *choice <= dialogue_count)
        status = run_dialogue(*choice, in, out, errors);
    else if (in.error() != 0)
        status = report_unreadable(in, out, errors, "choice");
    else
        out.write("Plase enter 1 to 4");
    return finish(out, errors, status);
}

int run_command(int argc, const char* const* argv, input& in, output& out, output& errors)
{
    const std::string_view option = argc == 2 ? argv[1] : "";
    if (option == "--help" || option == "--version") {
        out.write(option == "--help" ? usage : version);
        return finish(out, errors, status_ok);
    }
    return run(in, out, errors);
}

} // namespace area
