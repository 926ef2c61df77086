// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// How a run ends: the messages that say why it failed.
#include "status.hpp"
#include "platform.hpp"

namespace area {

void write_error(output& errors, std::string_view message, std::string_view detail)
{
    errors.write("area: ");
    errors.write(message);
    errors.write(detail);
    errors.write("\n");
}

int report_unreadable(const input& in, output& out, output& errors, std::string_view expected)
{
    out.flush();
    if (in.error() != 0)
        write_error(errors, "read error: ", platform::error_text(in.error()));
    else
        write_error(errors, "expected a number for the ", expected);
    return status_failed;
}

} // namespace area
