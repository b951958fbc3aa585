// Test helper: compares a picture with its reference PNG in tests/<folder>/data/. On a
// mismatch the actual image and a diff (differing pixels red, the rest faded) are written
// to $LOBRIX_TEST_OUTPUT_DIR or ./<folder>_test_output; LOBRIX_UPDATE_REFERENCES=1
// rewrites the reference instead.
#pragma once

#include "support/png.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

// An empty variable counts as unset, so the fallback folder is then created under the current
// working directory.
inline std::string ReferenceOutputDir(const std::string& folder) {
    const char* env = std::getenv("LOBRIX_TEST_OUTPUT_DIR");
    const std::filesystem::path dir =
        env != nullptr && *env != '\0'
            ? std::filesystem::path(env)
            : std::filesystem::current_path() / (folder + "_test_output");
    // With an error code the call does not throw; a directory that cannot be made must not hide
    // the mismatch being reported.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

// Must return void because ASSERT_TRUE is used inside; a fatal failure leaves only this function,
// and the calling test goes on.
inline void ExpectMatchesReference(const Picture& actual, const std::string& folder,
                                   const std::string& name) {
    const std::string dataDir = std::string(LOBRIX_TEST_DIR "/") + folder + "/data";
    const std::string ref = dataDir + "/" + name + ".png";
    const char* update = std::getenv("LOBRIX_UPDATE_REFERENCES");
    // Only the exact value "1" rewrites; nothing is compared then, and the test fails only if the
    // write does.
    if (update != nullptr && std::string(update) == "1") {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        ASSERT_TRUE(WritePng(ref, actual)) << ref;
        return;
    }
    const Picture expected = ReadPng(ref);
    // ReadPng gives an empty picture on failure, so an unreadable file counts as missing too.
    const bool haveReference = !expected.pixels.empty();
    int differing = 0;
    Picture diff = actual;
    if (haveReference && expected.width == actual.width && expected.height == actual.height) {
        for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
            const std::uint32_t a = actual.pixels[i];
            // The top byte is masked off, so only colour decides.
            if ((a & 0xFFFFFF) != (expected.pixels[i] & 0xFFFFFF)) {
                ++differing;
                diff.pixels[i] = 0xFFFF0000u;
            } else {
                // Faded: each channel halfway to white.
                diff.pixels[i] = 0xFF000000u | (0x808080u + ((a >> 1) & 0x7F7F7Fu));
            }
        }
        // Sits inside the size check, so equal dimensions are needed to pass.
        if (differing == 0) return;
    }
    const std::string dir = ReferenceOutputDir(folder);
    const std::string actualPath = dir + "/" + name + "_actual.png";
    const std::string diffPath = dir + "/" + name + "_diff.png";
    WritePng(actualPath, actual);
    if (haveReference) WritePng(diffPath, diff);
    ADD_FAILURE() << name << ": "
                  << (haveReference ? std::to_string(differing) + " pixels differ"
                                    : std::string("reference missing"))
                  << "\n  reference " << ref << "\n  actual    " << actualPath << "\n  diff      "
                  << diffPath;
}

} // namespace testsupport
