// SPDX-FileCopyrightText: 2026 The area developers
// SPDX-License-Identifier: MIT
// The circle's area is computed in binary64. This sweep shows, radius by
// radius over all 2^32 binary32 values, that it equals the exact product
// radius * 3.14 * radius rounded once to binary32, ties to even, computed
// here with integers alone, so that it runs the same on every platform. On
// x86 it also compares with the product computed with x87's 64-bit
// significand. AREA_SWEEP_STRIDE=N in the environment checks every Nth bit
// pattern instead, against the exact reference alone (256 still covers every
// exponent and both signs), from AREA_SWEEP_START=K on: N processes with K
// from 0 to N-1 share the full sweep where threads cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "formulas.hpp"

namespace {

// An unsigned integer of up to 128 bits, as two 64-bit halves: 32-bit
// targets have no wider integer type.
struct wide {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

// a * b, for a of up to 64 bits and b of up to 24 bits.
wide multiply(std::uint64_t a, std::uint32_t b)
{
    const std::uint64_t low_part = (a & 0xffffffff) * b; // < 2^56
    const std::uint64_t high_part = (a >> 32) * b;       // < 2^56
    const std::uint64_t low = low_part + (high_part << 32);
    return {(high_part >> 32) + (low < low_part ? 1 : 0), low};
}

int bit_length(wide x) { return x.high != 0 ? 128 - std::countl_zero(x.high) : 64 - std::countl_zero(x.low); }

// Compares the bits of x below 2^shift, the ones a rounding drops, with half
// of 2^shift: -1, 0 or 1 as they are below, at or above it.
int compare_dropped_with_half(wide x, int shift)
{
    const auto bit = [&](int i) { return i >= 64 ? (x.high >> (i - 64)) & 1 : (x.low >> i) & 1; };
    if (bit(shift - 1) == 0)
        return -1;
    for (int i = shift - 2; i >= 0; --i)
        if (bit(i) != 0)
            return 1;
    return 0;
}

std::uint64_t shift_right(wide x, int shift) // for results that fit 64 bits
{
    if (shift >= 64)
        return x.high >> (shift - 64);
    if (shift == 0)
        return x.low;
    return x.low >> shift | x.high << (64 - shift);
}

// The significand and exponent of a finite binary32: value = significand * 2^exponent.
void split(float value, std::uint32_t& significand, int& exponent)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const auto biased = static_cast<int>(bits >> 23 & 0xff);
    significand = bits & 0x7fffff;
    if (biased == 0) {
        exponent = -149;
    } else {
        significand |= 0x800000;
        exponent = biased - 150;
    }
}

// radius * 3.14f * radius, exactly, rounded once to binary32, ties to even.
float exact_circle_area(float radius)
{
    if (std::isnan(radius))
        return NAN;
    if (std::isinf(radius))
        return INFINITY;
    std::uint32_t r = 0, c = 0;
    int r_exponent = 0, c_exponent = 0;
    split(radius, r, r_exponent);
    split(area::circle_factor, c, c_exponent);
    const wide product = multiply(std::uint64_t{r} * c, r); // at most 72 bits
    const int length = bit_length(product);
    if (length == 0)
        return 0.0f;
    const int exponent = 2 * r_exponent + c_exponent; // product * 2^exponent
    // Keep 24 bits, or fewer where the result is subnormal: none below 2^-149.
    const int drop = std::max(length - 24, -149 - exponent);
    if (drop > length) // below half the smallest subnormal
        return 0.0f;
    std::uint64_t kept = 0;
    if (drop <= 0) {
        kept = product.low << -drop; // exact: at most 24 bits
    } else {
        kept = shift_right(product, drop);
        const int half = compare_dropped_with_half(product, drop);
        if (half > 0 || (half == 0 && (kept & 1) != 0))
            ++kept;
    }
    int scale = exponent + drop; // the result is kept * 2^scale
    if (kept == std::uint64_t{1} << 24) {
        kept >>= 1;
        ++scale;
    }
    if (kept < std::uint64_t{1} << 23) // subnormal (scale is -149), or zero
        return std::bit_cast<float>(static_cast<std::uint32_t>(kept));
    const int biased = scale + 150;
    if (biased >= 255)
        return INFINITY;
    return std::bit_cast<float>(static_cast<std::uint32_t>(biased) << 23 | static_cast<std::uint32_t>(kept & 0x7fffff));
}

bool same(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

std::uint64_t from_environment(const char* name, std::uint64_t otherwise)
{
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtoull(text, nullptr, 10) : otherwise;
}

TEST(ExactCircleArea, KnownValues)
{
    EXPECT_TRUE(same(exact_circle_area(7.0f), 0x1.33b852p+7f)); // 153.860001
    EXPECT_TRUE(same(exact_circle_area(-7.0f), 0x1.33b852p+7f));
    EXPECT_TRUE(same(exact_circle_area(100.0f), 0x1.eaa002p+14f)); // 31400.001953
    EXPECT_TRUE(same(exact_circle_area(-0.0f), 0.0f));
    EXPECT_TRUE(same(exact_circle_area(0x1p64f), INFINITY));
    EXPECT_TRUE(same(exact_circle_area(0x1p-80f), 0.0f));
    EXPECT_TRUE(same(exact_circle_area(0x1p-75f), 0x1p-148f));    // 1.57 * 2^-149: up to 2 * 2^-149
    EXPECT_TRUE(same(exact_circle_area(0x1p-70f), 0x1.92p-139f)); // subnormal: 3.14 * 2^-140, 10 bits kept
}

// A radius whose area differs, by its bits, with the two areas: the
// program's and the exact one (or x87's), each as a hexadecimal float and
// its bits.
std::string differing(std::uint64_t pattern, float (*reference)(float))
{
    if (pattern == UINT64_MAX)
        return "none";
    const float radius = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
    const auto both = [](float value) {
        std::ostringstream text;
        text << std::hexfloat << value << std::hex << " (0x" << std::bit_cast<std::uint32_t>(value) << ")";
        return text.str();
    };
    return both(radius) + ": area " + both(area::circle_area(radius)) + ", expected " + both(reference(radius));
}

float extended_circle_area(float radius)
{
    return static_cast<float>(static_cast<long double>(radius) * area::circle_factor * radius);
}

TEST(CircleArea, EqualsExactRoundingForEveryRadius)
{
    const std::uint64_t step = std::max<std::uint64_t>(1, from_environment("AREA_SWEEP_STRIDE", 1));
    const std::uint64_t start = from_environment("AREA_SWEEP_START", 0) % step;
    // x87's extended format, where there is one, in the full sweep: a slice
    // runs where the full sweep is too slow, often under an emulator, which
    // computes x87 arithmetic in software, slowly.
    const bool compare_extended = LDBL_MANT_DIG == 64 && step == 1;
    // A slice is short and runs on this thread alone: under qemu-i386 a new
    // thread (like a fork) never starts.
    const unsigned workers = step == 1 ? std::max(2u, std::thread::hardware_concurrency()) : 1;
    std::vector<std::uint64_t> mismatches(workers), first_bad(workers, UINT64_MAX);
    std::vector<std::uint64_t> x87_mismatches(workers), first_x87_bad(workers, UINT64_MAX);
    const auto sweep = [&](unsigned w) {
        const std::uint64_t count = ((std::uint64_t{1} << 32) - start + step - 1) / step;
        for (std::uint64_t i = count * w / workers; i < count * (w + 1) / workers; ++i) {
            const std::uint64_t pattern = start + i * step;
            const float radius = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
            const float area = area::circle_area(radius);
            if (!same(area, exact_circle_area(radius)) && mismatches[w]++ == 0)
                first_bad[w] = pattern;
            if (compare_extended) {
                // x87's extended format: the evaluation the rule describes.
                if (!same(area, extended_circle_area(radius)) && x87_mismatches[w]++ == 0)
                    first_x87_bad[w] = pattern;
            }
        }
    };
    if (workers == 1) {
        sweep(0);
    } else {
        std::vector<std::thread> threads;
        for (unsigned w = 0; w < workers; ++w)
            threads.emplace_back(sweep, w);
        for (auto& thread : threads)
            thread.join();
    }
    for (unsigned w = 0; w < workers; ++w) {
        EXPECT_EQ(mismatches[w], 0u) << "first radius that differs: " << differing(first_bad[w], exact_circle_area);
        EXPECT_EQ(x87_mismatches[w], 0u) << "first radius that differs from x87's: "
                                         << differing(first_x87_bad[w], extended_circle_area);
    }
    if (LDBL_MANT_DIG != 64)
        std::cout << "no comparison with a 64-bit significand: long double has " << LDBL_MANT_DIG << " bits here\n";
    if (step != 1)
        std::cout << "checked every " << step << "th radius against the exact reference alone\n";
}

} // namespace
