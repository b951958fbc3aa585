// Test helper: a design written to the bytes of its cam file and read back from bytes, through
// a real file as the program writes and reads it.
#pragma once

#include "doc/camfile.h"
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

// ReadCamText, with its note of the first problem in `problem` when that is not null.
inline bool ReadFromBytes(CLobrix& m, const std::string& bytes, CamTextProblem* problem = nullptr) {
    TempDir dir;
    EXPECT_TRUE(WriteFile(dir / "cam.txt", bytes));
    platform::Archive ar(dir / "cam.txt", platform::Archive::Mode::Load);
    EXPECT_TRUE(ar.IsOpen());
    return ReadCamText(m, ar, problem);
}

} // namespace testsupport
