// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// Byte streams for the dialogue: a buffered reader with one byte of
// lookahead and a buffered writer, each over a file descriptor or memory.
//
// They sit on read(2) and write(2) rather than <cstdio> or <iostream> so that
// the program owns the two decisions that matter to its users: output is
// flushed exactly when the program is about to wait for input (so every
// prompt is on screen before the read that follows it), and a failed write is
// remembered and reported once, at exit.
#pragma once

#include <cstddef>
#include <string_view>

namespace area {

class output {
public:
    // Writes to the file descriptor `fd`.
    explicit output(int fd) noexcept
        : fd_(fd)
    {
    }
    // Collects up to `capacity` bytes in `memory`; more is a write error (ENOSPC).
    output(char* memory, std::size_t capacity) noexcept
        : memory_(memory)
        , memory_capacity_(capacity)
    {
    }

    output(const output&) = delete;
    output& operator=(const output&) = delete;

    void write(std::string_view text) noexcept;
    // Writes `text` and a newline.
    void write_line(std::string_view text) noexcept;

    // Hands everything buffered to the descriptor or memory. Returns false
    // once any write has failed; error() then tells why.
    bool flush() noexcept;
    int error() const noexcept { return error_; }
    // Bytes that reached memory so far (memory form only).
    std::size_t memory_size() const noexcept { return memory_size_; }

private:
    void drain(const char* data, std::size_t size) noexcept;

    int fd_ = -1;
    char* memory_ = nullptr;
    std::size_t memory_capacity_ = 0;
    std::size_t memory_size_ = 0;
    int error_ = 0;
    std::size_t buffered_ = 0;
    char buffer_[4096];
};

class input {
public:
    static constexpr int end = -1;

    // Reads the file descriptor `fd`; `prompt_sink` is flushed before every
    // read(2) that may wait, so what was written is seen before the wait.
    input(int fd, output& prompt_sink) noexcept
        : fd_(fd)
        , prompt_sink_(&prompt_sink)
    {
    }
    // Reads the bytes [data, data + size).
    input(const char* data, std::size_t size) noexcept;

    input(const input&) = delete;
    input& operator=(const input&) = delete;

    // The next byte (0..255) without consuming it, or `end` once the input is
    // exhausted or a read has failed. End of input is sticky: after read(2)
    // has returned 0 once, it is not asked again.
    int peek() noexcept
    {
        if (next_ == last_ && !refill())
            return end;
        return *next_;
    }
    // Consumes the byte that peek() returned; only valid after peek() != end.
    void take() noexcept { ++next_; }

    // errno of the read that failed, or 0 while none has.
    int error() const noexcept { return error_; }
    // Bytes not consumed yet (memory form only).
    std::size_t remaining() const noexcept { return static_cast<std::size_t>(last_ - next_); }

private:
    bool refill() noexcept;

    int fd_ = -1;
    output* prompt_sink_ = nullptr;
    bool ended_ = false;
    int error_ = 0;
    const unsigned char* next_ = nullptr;
    const unsigned char* last_ = nullptr;
    unsigned char buffer_[65536];
};

} // namespace area
