// Test data kept beside the project (the public decimal-to-binary32 data and
// the peer's hard cases), which a test reads where it is present. Outside CI
// a test without its data is skipped and says so; in CI (CI=true) it fails,
// so that no run counts as passed for checks it did not make.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace area_test {

inline bool in_ci()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace area_test

// Ends the test unless `folder` exists: skipped outside CI, failed in it.
#define AREA_REQUIRE_SHARED_DATA(folder)                                                                               \
    do {                                                                                                               \
        if (!std::filesystem::is_directory(folder)) {                                                                  \
            if (area_test::in_ci())                                                                                    \
                FAIL() << "no test data at " << (folder) << " (it is required in CI)";                                 \
            GTEST_SKIP() << "no test data at " << (folder);                                                            \
        }                                                                                                              \
    } while (false)
