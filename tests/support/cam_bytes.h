// Test helper: a design written to the bytes of its cam file, and bytes read back as a
// design, through the real Archive on a file in a temporary folder.
#pragma once

#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

inline std::string WriteToBytes(const CLobrix& m) {
    TempDir dir;
    {
        platform::Archive ar(dir / "cam.txt", platform::Archive::Mode::Store);
        EXPECT_TRUE(ar.IsOpen());
        m.WriteText(ar);
        EXPECT_TRUE(ar.Close());
    }
    return ReadFile(dir / "cam.txt");
}

inline bool ReadFromBytes(CLobrix& m, const std::string& bytes) {
    TempDir dir;
    EXPECT_TRUE(WriteFile(dir / "cam.txt", bytes));
    platform::Archive ar(dir / "cam.txt", platform::Archive::Mode::Load);
    EXPECT_TRUE(ar.IsOpen());
    return m.ReadText(ar);
}

} // namespace testsupport
