// The main of every unit test binary: no Qt, no SDL.
#include "support/run_all.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunAllTestsOrFail();
}
