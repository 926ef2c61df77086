// The circle's area is computed in binary64. This sweep shows, radius by
// radius over all 2^32 binary32 values, that it equals the area computed with
// a 64-bit significand and rounded once to binary32.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "shapes.hpp"

namespace {

TEST(CircleArea, EqualsExtendedPrecisionForEveryRadius)
{
#if !(defined(__x86_64__) || defined(__i386__))
    GTEST_SKIP() << "the reference needs x87 long double, with its 64-bit significand";
#else
    static_assert(LDBL_MANT_DIG == 64);
    const unsigned workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::uint64_t> mismatches(workers), first_bad(workers, UINT64_MAX);
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            const std::uint64_t begin = (std::uint64_t{1} << 32) * w / workers;
            const std::uint64_t end = (std::uint64_t{1} << 32) * (w + 1) / workers;
            for (std::uint64_t pattern = begin; pattern < end; ++pattern) {
                const float radius = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
                const float reference
                    = static_cast<float>(static_cast<long double>(radius) * area::circle_factor * radius);
                const float area = area::circle_area(radius);
                const bool same = std::bit_cast<std::uint32_t>(area) == std::bit_cast<std::uint32_t>(reference)
                    || (std::isnan(area) && std::isnan(reference));
                if (!same && mismatches[w]++ == 0)
                    first_bad[w] = pattern;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (unsigned w = 0; w < workers; ++w)
        EXPECT_EQ(mismatches[w], 0u) << "first radius that differs: 0x" << std::hex << first_bad[w];
#endif
}

} // namespace
