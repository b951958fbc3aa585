// Test helper: runs every test of the binary; a binary that ran nothing has lost its
// tests (a filter that matches nothing, a file left out of the build) and fails.
#pragma once

#include <cstdio>

#include <gtest/gtest.h>

namespace testsupport {

inline int RunAllTestsOrFail() {
    const int rc = RUN_ALL_TESTS();
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test ran\n");
        return 1;
    }
    return rc;
}

} // namespace testsupport
