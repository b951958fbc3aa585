// The export settings in the profile: what is written is read back, and an edited profile's
// odd values (out of range, not numbers, unknown words) leave the defaults, each on its own.
#include "export/exportsettings.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Numbers such as 812.5 and 0.75 are exact in binary, so the read-back values can be compared with
// EXPECT_EQ and need no rounding margin.
TEST(ExportSettings, WrittenValuesComeBack) {
    testsupport::TempDir dir;
    cam_export::ExportOptions e;
    e.Entities = cam_export::DxfEntities::Chords;
    cam_export::GcodeOptions g;
    g.Feed = 812.5;
    g.Depth = 12;
    g.StepDown = 0.75;
    // Zero is a legal spindle value here and has to come back as 0, not be taken for a missing
    // entry.
    g.Spindle = 0;
    g.SafeHeight = 2.5;
    g.Climb = false;
    g.Machine = cam_export::GcodeMachine::Wire;
    {
        // The writing profile is destroyed at the end of this block, so the second one, opened on
        // the same path, has to get its values from the file.
        platform::Profile profile(dir / "lobrix.ini");
        ASSERT_TRUE(cam_export::SaveExportOptions(profile, e));
        ASSERT_TRUE(cam_export::SaveGcodeOptions(profile, g));
    }
    platform::Profile profile(dir / "lobrix.ini");
    // Checks the stored words themselves: a spelling changed in both saving and loading would
    // still pass the round trip below, yet no longer read existing profiles.
    EXPECT_EQ(profile.GetProfileString("Export", "Curves"), "chords");
    EXPECT_EQ(profile.GetProfileString("GCode", "Direction"), "conventional");
    EXPECT_EQ(profile.GetProfileString("Option", "Feed"), "");
    cam_export::ExportOptions e2;
    cam_export::GcodeOptions g2;
    cam_export::LoadExportOptions(profile, e2);
    cam_export::LoadGcodeOptions(profile, g2);
    EXPECT_EQ(e2.Entities, cam_export::DxfEntities::Chords);
    EXPECT_EQ(g2.Feed, 812.5);
    EXPECT_EQ(g2.Depth, 12.0);
    EXPECT_EQ(g2.StepDown, 0.75);
    EXPECT_EQ(g2.Spindle, 0.0);
    EXPECT_EQ(g2.SafeHeight, 2.5);
    EXPECT_FALSE(g2.Climb);
    EXPECT_EQ(g2.Machine, cam_export::GcodeMachine::Wire);
}

struct Odd {
    const char* section;
    const char* key;
    const char* value;
};

// One bad entry per row. 1e9 and 2e6 are well-formed numbers that are out of range, 5mm has text
// after its number, and nan fails every ordered comparison, so a check that only rejects values
// below or above the limits would let it through.
const Odd kOdd[] = {
    {"GCode", "Feed", "0"},          {"GCode", "Feed", "fast"},     {"GCode", "Depth", "-3"},
    {"GCode", "Depth", "1e9"},       {"GCode", "StepDown", "-1"},   {"GCode", "Spindle", "nan"},
    {"GCode", "Spindle", "2e6"},     {"GCode", "SafeHeight", "0"},  {"GCode", "SafeHeight", "5mm"},
    {"GCode", "Direction", "Climb"}, {"GCode", "Direction", "up"},  {"GCode", "Machine", "laser"},
    {"Export", "Curves", "bulges"},  {"Export", "Curves", "Arcs "},
};

TEST(ExportSettings, OddValuesKeepTheDefaults) {
    for (const Odd& o : kOdd) {
        SCOPED_TRACE(std::string(o.section) + "." + o.key + " = " + o.value);
        // A fresh folder per row keeps an earlier row's entry out of this profile.
        testsupport::TempDir dir;
        platform::Profile profile(dir / "lobrix.ini");
        profile.WriteProfileString(o.section, o.key, o.value);
        cam_export::ExportOptions e;
        cam_export::GcodeOptions g;
        cam_export::LoadExportOptions(profile, e);
        cam_export::LoadGcodeOptions(profile, g);
        // Expected numbers come from a default-constructed object, so a changed default needs no
        // edit here.
        const cam_export::GcodeOptions d;
        EXPECT_EQ(e.Entities, cam_export::DxfEntities::Bulges);
        EXPECT_EQ(g.Feed, d.Feed);
        EXPECT_EQ(g.Depth, d.Depth);
        EXPECT_EQ(g.StepDown, d.StepDown);
        EXPECT_EQ(g.Spindle, d.Spindle);
        EXPECT_EQ(g.SafeHeight, d.SafeHeight);
        EXPECT_EQ(g.Climb, d.Climb);
        EXPECT_EQ(g.Machine, d.Machine);
    }
}

} // namespace
