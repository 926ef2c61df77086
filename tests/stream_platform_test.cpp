// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The buffered writer over a descriptor, linked with a platform of the
// test's own in place of the system's (platform.hpp is the seam): a write
// that takes part of what it is given is asked again for the rest, and one
// that takes nothing, naming no error, is a write error rather than a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform.hpp"
#include "stream.hpp"

namespace {

// How many bytes each call of write takes, in turn (the last again once
// they run out): a count, or -1 for a failure with errno EPIPE.
std::vector<std::ptrdiff_t> takes;
std::size_t calls = 0;
std::string written;
// A writer that asks again for ever is stopped here, and told of a failure
// the test does not expect.
constexpr std::size_t most_calls = 1000;
constexpr int looped = ENOTRECOVERABLE;
int error = 0;

void script(std::vector<std::ptrdiff_t> counts)
{
    takes = std::move(counts);
    calls = 0;
    written.clear();
    error = 0;
}

} // namespace

namespace area::platform {

void open_standard_streams() noexcept { }

std::ptrdiff_t read(int, void*, std::size_t) noexcept { return 0; }

std::ptrdiff_t write(int, const void* data, std::size_t size) noexcept
{
    if (++calls > most_calls) {
        error = looped;
        return -1;
    }
    const std::ptrdiff_t take = takes[std::min(calls, takes.size()) - 1];
    if (take < 0) {
        error = EPIPE;
        return -1;
    }
    const std::size_t count = std::min(static_cast<std::size_t>(take), size);
    written.append(static_cast<const char*>(data), count);
    return static_cast<std::ptrdiff_t>(count);
}

int last_error() noexcept { return error; }

std::string_view error_text(int) noexcept { return "error"; }

void before_exit() noexcept { }

} // namespace area::platform

namespace {

struct Case {
    const char* name;
    std::vector<std::ptrdiff_t> takes;
    bool flushed;
    int error;
    std::string written;
};

TEST(DescriptorOutput, EachWriteOutcome)
{
    const std::vector<Case> cases = {
        {"all at once", {64}, true, 0, "hello, world"},
        {"a byte a call", {1}, true, 0, "hello, world"},
        {"part, then the rest", {5, 64}, true, 0, "hello, world"},
        {"part, then a failure", {5, -1}, false, EPIPE, "hello"},
        {"part, then nothing taken", {5, 0}, false, EIO, "hello"},
        {"nothing taken at once", {0}, false, EIO, ""},
    };
    for (const auto& each : cases) {
        script(each.takes);
        area::output out(area::platform::standard_output);
        out.write("hello, world");
        EXPECT_EQ(out.flush(), each.flushed) << each.name;
        EXPECT_EQ(out.error(), each.error) << each.name << ": " << std::strerror(out.error());
        EXPECT_EQ(written, each.written) << each.name;
        // The first failure is the one reported; nothing more is asked of the system.
        const std::size_t asked = calls;
        out.write("more");
        EXPECT_EQ(out.flush(), each.flushed) << each.name;
        if (!each.flushed) {
            EXPECT_EQ(calls, asked) << each.name;
        }
    }
}

} // namespace
