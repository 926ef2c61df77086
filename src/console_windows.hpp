// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// When a Windows console window would close, and take the answer with it, as
// soon as the program ends. Windows only (platform_windows.cpp).
#pragma once

namespace area::platform {

// What the program can learn of its console.
struct console_facts {
    unsigned long attached_processes = 0; // sharing the console, this one included; 0 without a console
    bool input_is_console = false;
    bool output_is_console = false;
};

// True when the console belongs to this program alone, as when Explorer, the
// Run dialog or "start" open a window for it, and the program both reads from
// and writes to it: the window then closes when the program ends. Started
// from a Command Prompt, PowerShell or Windows Terminal, the shell shares the
// console and keeps it open; with either stream redirected nobody is reading
// the window, or nobody can answer in it.
bool keeps_window_open(const console_facts& facts) noexcept;

} // namespace area::platform
