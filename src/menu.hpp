// One run of the program: the options, the menu, the choice, the error
// messages and the exit status.
#pragma once

#include <string_view>

#include "stream.hpp"

namespace area {

// Exit statuses of a run.
inline constexpr int status_ok = 0;
inline constexpr int status_failed = 1;

// Writes the menu, reads the choice and runs its dialogue, or rejects
// the choice. Flushes `out` and `errors` and returns the exit status:
// status_failed when input could not be read or output could not be written.
int run(input& in, output& out, output& errors);

// The whole program: with the single argument "--help" or "--version" it
// writes the usage text or the version and licence; with no argument, or any
// others, which are ignored, it does what run() does. Returns the exit status.
int run_command(int argc, const char* const* argv, input& in, output& out, output& errors);

// Reports a read that found no number: the input failed (errno in
// in.error()), or it ended or held something else where `expected` was due.
// Flushes `out` first so that the message follows what was already written.
// Returns status_failed.
int report_unreadable(const input& in, output& out, output& errors, std::string_view expected);

} // namespace area
