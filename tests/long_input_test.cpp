// Input of any length is read in constant memory: a number token or a run of
// white space a hundred megabytes long costs no more than one of ten.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "run_program.hpp"

namespace {

using area_test::run_program_streamed;

constexpr std::size_t ten_mb = 10'000'000;
constexpr std::size_t hundred_mb = 100'000'000;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif

void expect_flat_memory(const area_test::run_result& small, const area_test::run_result& large)
{
    ASSERT_GT(small.peak_kib, 0) << "no peak measured";
    ASSERT_GT(large.peak_kib, 0) << "no peak measured";
    EXPECT_LT(large.peak_kib - small.peak_kib, 1024) << small.peak_kib << " KiB, then " << large.peak_kib << " KiB";
    std::cout << "peak memory: " << small.peak_kib << " KiB, then " << large.peak_kib << " KiB\n";
    // Natively the figure is the program's own (see tests/peak_memory.cpp).
    // It means nothing with shadow memory (sanitizers) or when the process
    // measured is an emulator running the program (qemu-user, Wine); the
    // comparison of the two runs above still holds there.
    if (sanitized)
        std::cout << "absolute memory bound not checked: built with a sanitizer\n";
    else if (area_test::under_emulator())
        std::cout << "absolute memory bound not checked: the peak measured includes the emulator\n";
    else
        EXPECT_LT(large.peak_kib, 4 * 1024);
}

TEST(LongInput, NumberTokenReadInConstantMemory)
{
    const std::string square_of_one = "square side is::\narea of square is::1.000000\n";
    // 1.000...0001 with the 1 far past anything binary32 can hold.
    const auto small = run_program_streamed("2\n1.", '0', ten_mb, "1\n");
    const auto large = run_program_streamed("2\n1.", '0', hundred_mb, "1\n");
    for (const auto* run : {&small, &large}) {
        ASSERT_EQ(run->status, 0);
        EXPECT_TRUE(run->out.ends_with(square_of_one)) << run->out;
    }
    expect_flat_memory(small, large);
}

TEST(LongInput, WhiteSpaceReadInConstantMemory)
{
    const auto small = run_program_streamed("4", ' ', ten_mb, "\n\t1\n");
    const auto large = run_program_streamed("4", ' ', hundred_mb, "\n\t1\n");
    for (const auto* run : {&small, &large}) {
        ASSERT_EQ(run->status, 0);
        EXPECT_TRUE(run->out.ends_with("area of the circle::3.140000\n")) << run->out;
    }
    expect_flat_memory(small, large);
}

} // namespace
