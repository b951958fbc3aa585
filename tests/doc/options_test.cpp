// Settings of section Option: the first-run profile byte for byte, the rpm/Speed
// conversion, the parsing rules of each key, and the sound keys; section Check.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "model/check.h"
#include "model/lobrix.h"
#include "platform/profile.h"
#include "sound/tone.h"
#include "support/comma_locale.h"
#include "support/temp_dir.h"

using platform::Profile;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {

// The order of the keys counts as much as their values, because the file is compared as a whole.
// Sound values are whole numbers, reals have six decimals, and each colour slot holds the colour
// and the fill. The default Speed of 60 appears as rpm 10.
const std::string kFirstRun = "[Option]\n"
                              "Sound=0\n"
                              "WaveCalc=0\n"
                              "WaveBit=8\n"
                              "WaveSample=8000\n"
                              "WaveAmp=50\n"
                              "WaveFreq=1000\n"
                              "WaveRotSc=300\n"
                              "WaveAngSc=40\n"
                              "rpm=10.000000\n"
                              "LinkLen=70.000000\n"
                              "CamScale=1.000000\n"
                              "CurveScale=1.000000\n"
                              "Color0=0,0\n"
                              "Color1=255,0\n"
                              "Color2=32768,0\n"
                              "Color3=16711680,0\n"
                              "Color4=50688,0\n"
                              "Color5=16711935,0\n";

// The exit order: the view writes the sound keys, then the document the model's.
void SaveAtExit(Profile& p, const SoundSettings& s, const CLobrix& m) {
    // In a new profile, keys appear in the order in which they are first written. Swapping these
    // two calls would put rpm before Sound and break the comparison with kFirstRun.
    SaveSoundSettings(p, s);
    m.SaveOptions(p);
}

// One run of the program with no changes: every key read at start, written at exit.
void RunOnce(Profile& p) {
    // The model is read before the sound settings, the reverse of the writing order. Reading
    // leaves no trace in the file, so this does not affect the result.
    CLobrix m;
    m.LoadOptions(p);
    SoundSettings s;
    LoadSoundSettings(p, s);
    SaveAtExit(p, s, m);
}

// No profile exists at the start, so every value in the file comes from the defaults.
TEST(Options, FirstRunWritesTheExampleSectionSoundKeysFirst) {
    TempDir dir;
    Profile p(dir / "lobrix.ini");
    RunOnce(p);
    EXPECT_EQ(ReadFile(dir / "lobrix.ini"), kFirstRun);
}

// Reading and writing back must be stable: each value returns to the same text and each key keeps
// its place.
TEST(Options, SecondRunRewritesTheSameFile) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "lobrix.ini", kFirstRun));
    Profile p(dir / "lobrix.ini");
    RunOnce(p);
    EXPECT_EQ(ReadFile(dir / "lobrix.ini"), kFirstRun);
}

TEST(Options, RpmThirtyIsSpeed180AndIsWrittenBackAsThirty) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nrpm=30\n"));
    Profile p(dir / "p.ini");
    CLobrix m;
    m.LoadOptions(p);
    // One turn per minute is 360 degrees in 60 seconds, so the factor is 6 and 30 rpm gives 180.
    // Saving divides by 6 again and writes six decimals, whatever form the number had before.
    EXPECT_EQ(m.Speed, 180.0);
    m.SaveOptions(p);
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "30.000000");
}

TEST(Options, ValuesWrittenAndReadBack) {
    TempDir dir;
    Profile p(dir / "p.ini");
    CLobrix m;
    // Gives 45 / 6 = 7.5 rpm. The reals set here need no more than six decimals, so they can be
    // compared exactly after the round trip.
    m.Speed = 45.0;
    m.LinkLen = 120.25;
    m.CamScale = 2.5;
    m.CurveScale = 0.0005;
    // Written in decimal: 0x123456 is 1193046.
    m.Color[1] = 0x123456;
    m.Fill[1] = 1;
    // A negative colour is stored as a signed number and comes back unchanged.
    m.Color[3] = -1;
    m.Fill[3] = 3;
    m.SaveOptions(p);
    const std::string text = ReadFile(dir / "p.ini");
    EXPECT_NE(text.find("rpm=7.500000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CurveScale=0.000500\n"), std::string::npos);
    EXPECT_NE(text.find("Color1=1193046,1\n"), std::string::npos);
    EXPECT_NE(text.find("Color3=-1,3\n"), std::string::npos);

    // A fresh object, so the values can only have come from the profile.
    CLobrix back;
    back.LoadOptions(p);
    EXPECT_EQ(back.Speed, 45.0);
    EXPECT_EQ(back.LinkLen, 120.25);
    EXPECT_EQ(back.CamScale, 2.5);
    EXPECT_EQ(back.CurveScale, 0.0005);
    EXPECT_EQ(back.Color[1], 0x123456);
    EXPECT_EQ(back.Fill[1], 1);
    EXPECT_EQ(back.Color[3], -1);
    EXPECT_EQ(back.Fill[3], 3);
}

// ---- One real key at a time ----------------------------------------------------------

struct RealCase {
    const char* name;
    const char* key;
    const char* text; // nullptr: key missing
    // A pointer to member lets one test body check a different field in each case.
    double CLobrix::*field;
    // In the unit of the field, not of the key: for rpm this is the Speed, six times the number in
    // the text.
    double expected;
};

class OptionsReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(OptionsReal, ParsedOrDefault) {
    const RealCase& rc = GetParam();
    TempDir dir;
    std::string ini = "[Option]\n";
    // A null text leaves the section without the key, while an empty one writes "rpm=", a key with
    // no value. Both have to lead to the default.
    if (rc.text != nullptr) ini += std::string(rc.key) + "=" + rc.text + "\n";
    ASSERT_TRUE(WriteFile(dir / "p.ini", ini));
    Profile p(dir / "p.ini");
    CLobrix m;
    m.LoadOptions(p);
    EXPECT_EQ(m.*rc.field, rc.expected);
}

// The longest number at the start of the text counts, and what follows is ignored: "20 rpm" gives
// 20 * 6 = 120, and "2,5" gives 2. Text without a number gives the default. No range is checked,
// so -1, 0 and 0.0001 are taken as they stand.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionsReal,
    ::testing::Values(
        RealCase{"RpmMissing", "rpm", nullptr, &CLobrix::Speed, 60.0},
        RealCase{"RpmEmpty", "rpm", "", &CLobrix::Speed, 60.0},
        RealCase{"RpmNoNumber", "rpm", "fast", &CLobrix::Speed, 60.0},
        RealCase{"RpmDecimal", "rpm", "12.5", &CLobrix::Speed, 75.0},
        RealCase{"RpmExponent", "rpm", "1.5e1", &CLobrix::Speed, 90.0},
        RealCase{"RpmTrailingText", "rpm", "20 rpm", &CLobrix::Speed, 120.0},
        RealCase{"RpmNegativeTakenAsIs", "rpm", "-1", &CLobrix::Speed, -6.0},
        RealCase{"LinkLen", "LinkLen", "85.5", &CLobrix::LinkLen, 85.5},
        RealCase{"LinkLenNoNumber", "LinkLen", "long", &CLobrix::LinkLen, 70.0},
        RealCase{"CamScaleBelowDialogMinimum", "CamScale", "0.0001", &CLobrix::CamScale, 0.0001},
        RealCase{"CamScaleZero", "CamScale", "0", &CLobrix::CamScale, 0.0},
        RealCase{"CurveScaleCommaEndsTheNumber", "CurveScale", "2,5", &CLobrix::CurveScale, 2.0},
        RealCase{"KeyCaseIgnored", "RPM", "30", &CLobrix::Speed, 180.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Colour slots --------------------------------------------------------------------

struct ColourCase {
    const char* name;
    const char* text; // for Color1; nullptr: key missing
    int colour, fill;
};

class OptionsColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(OptionsColour, ScanReachesWhatItReaches) {
    const ColourCase& cc = GetParam();
    TempDir dir;
    // Slot 0 gets values unlike its defaults, so a mix-up between slots would show in the checks
    // below.
    std::string ini = "[Option]\nColor0=7,1\n";
    if (cc.text != nullptr) ini += std::string("Color1=") + cc.text + "\n";
    ASSERT_TRUE(WriteFile(dir / "p.ini", ini));
    Profile p(dir / "p.ini");
    CLobrix m;
    // Cases whose text ends before the second number expect this 0 as the fill.
    m.Fill[1] = 0;
    m.LoadOptions(p);
    EXPECT_EQ(m.Color[1], cc.colour);
    EXPECT_EQ(m.Fill[1], cc.fill);
    EXPECT_EQ(m.Color[0], 7) << "other slots read their own keys";
    EXPECT_EQ(m.Fill[0], 1);
    // Slot 2 has no key in this file, so it shows its default, 0x008000, which is the 32768 of the
    // first-run text.
    EXPECT_EQ(m.Color[2], 0x008000);
}

// The text is read as a number, a comma directly after it, and a second number. A blank before the
// comma stops the reading, so "123 ,4" keeps colour 123 and fill 0, while a blank after it is
// skipped. Without a first number the default colour stays. 99999999999 is cut to 2147483647, and
// the fill after it is still read.
INSTANTIATE_TEST_SUITE_P(Slot1, OptionsColour,
                         ::testing::Values(ColourCase{"Missing", nullptr, 255, 0},
                                           ColourCase{"Empty", "", 255, 0},
                                           ColourCase{"Both", "123,4", 123, 4},
                                           ColourCase{"SingleNumber", "123", 123, 0},
                                           ColourCase{"BlankAfterComma", "123, 4", 123, 4},
                                           ColourCase{"BlankBeforeComma", "123 ,4", 123, 0},
                                           ColourCase{"Negative", "-1,-2", -1, -2},
                                           ColourCase{"NoNumber", "red,4", 255, 0},
                                           ColourCase{"CommaOnly", "123,", 123, 0},
                                           ColourCase{"Huge", "99999999999,1", 2147483647, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sound keys ----------------------------------------------------------------------

TEST(SoundOptions, MissingKeysGiveDefaults) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nrpm=10\n"));
    Profile p(dir / "p.ini");
    SoundSettings s;
    // Values other than the defaults are set first, to show that a missing key resets the field
    // and does not leave it alone.
    s.Sound = 1;
    s.WaveBit = 16;
    s.WaveAmp = 3;
    LoadSoundSettings(p, s);
    EXPECT_EQ(s.Sound, 0);
    EXPECT_EQ(s.WaveCalc, 0);
    EXPECT_EQ(s.WaveBit, 8);
    EXPECT_EQ(s.WaveSample, 8000);
    EXPECT_EQ(s.WaveAmp, 50.0);
    EXPECT_EQ(s.WaveFreq, 1000.0);
    EXPECT_EQ(s.WaveRotSc, 300.0);
    EXPECT_EQ(s.WaveAngSc, 40.0);
}

TEST(SoundOptions, ValuesAsReadAndSwitchesAsZeroOrOne) {
    TempDir dir;
    // Mixes values that are out of the ordinary but kept, such as 12 bits, with an empty one and
    // one without a number, which give the defaults.
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nSound=5\nWaveCalc=-2\nWaveBit=12\n"
                                         "WaveSample=12345\nWaveAmp=38\nWaveFreq=\n"
                                         "WaveRotSc=abc\nWaveAngSc=-1\n"));
    Profile p(dir / "p.ini");
    SoundSettings s;
    LoadSoundSettings(p, s);
    // Any number other than 0 switches on, negative ones too, so 5 and -2 both become 1 and are
    // saved as 1.
    EXPECT_EQ(s.Sound, 1);
    EXPECT_EQ(s.WaveCalc, 1);
    EXPECT_EQ(s.WaveBit, 12) << "stored even though the dialog does not offer it";
    EXPECT_EQ(s.WaveSample, 12345);
    EXPECT_EQ(s.WaveAmp, 38.0);
    EXPECT_EQ(s.WaveFreq, 1000.0) << "empty value";
    EXPECT_EQ(s.WaveRotSc, 300.0) << "no number";
    // The 32 bits of -1 read without a sign are 2^32 - 1 = 4294967295. Saving writes the same bits
    // as a signed number, so the profile shows -1 again.
    EXPECT_EQ(s.WaveAngSc, 4294967295.0) << "taken as an unsigned 32-bit value";

    SaveSoundSettings(p, s);
    EXPECT_EQ(p.GetProfileString("Option", "Sound"), "1");
    EXPECT_EQ(p.GetProfileString("Option", "WaveCalc"), "1");
    EXPECT_EQ(p.GetProfileString("Option", "WaveAngSc"), "-1") << "the low 32 bits again";
}

// Sound reals are saved as whole numbers, so a fraction is lost after one round trip. Halves go
// up: 2.5 becomes 3, where rounding to the even number would give 2.
TEST(SoundOptions, RealsAreSavedRounded) {
    struct {
        double amp;
        const char* saved;
        double readBack;
    } cases[] = {{37.6, "38", 38.0}, {2.5, "3", 3.0}, {2.4999, "2", 2.0}, {100.0, "100", 100.0}};
    for (const auto& c : cases) {
        TempDir dir;
        Profile p(dir / "p.ini");
        SoundSettings s;
        s.WaveAmp = c.amp;
        s.WaveFreq = c.amp * 10;
        SaveSoundSettings(p, s);
        EXPECT_EQ(p.GetProfileString("Option", "WaveAmp"), c.saved) << c.amp;
        SoundSettings back;
        LoadSoundSettings(p, back);
        EXPECT_EQ(back.WaveAmp, c.readBack) << c.amp;
    }
    TempDir dir;
    Profile p(dir / "p.ini");
    SoundSettings s;
    s.WaveFreq = 1234.5;
    s.WaveRotSc = 299.49;
    // Another half next to an even number: 40.5 has to become 41, not 40.
    s.WaveAngSc = 40.5;
    SaveSoundSettings(p, s);
    EXPECT_EQ(p.GetProfileString("Option", "WaveFreq"), "1235");
    EXPECT_EQ(p.GetProfileString("Option", "WaveRotSc"), "299");
    EXPECT_EQ(p.GetProfileString("Option", "WaveAngSc"), "41");
}

TEST(Options, NumbersIgnoreTheUserLocale) {
    // Declared before the locale is switched, so its destructor restores the C locale on every way
    // out, the skip included.
    testsupport::RestoreCLocale restore;
    if (!testsupport::UseCommaLocale())
        GTEST_SKIP() << "no locale with a decimal comma is available";
    TempDir dir;
    Profile p(dir / "lobrix.ini");
    CLobrix m;
    SoundSettings s;
    SaveAtExit(p, s, m);
    // Under a comma locale the reals must still be written with a point, or this comparison would
    // fail at the rpm line.
    EXPECT_EQ(ReadFile(dir / "lobrix.ini"), kFirstRun);

    // The file is replaced while p exists, and the load below has to see the new text.
    ASSERT_TRUE(WriteFile(dir / "lobrix.ini", "[Option]\nrpm=12.5\nCamScale=1,5\n"));
    CLobrix back;
    back.LoadOptions(p);
    EXPECT_EQ(back.Speed, 75.0);
    // Reading "1,5" stops at the comma and gives 1, even though the user's locale would take it as
    // one and a half.
    EXPECT_EQ(back.CamScale, 1.0) << "a comma is no decimal separator here";
}

TEST(Options, OtherSectionsSurviveTheExitWrites) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "lobrix.ini",
                          "[Recent File List]\nFile1=/home/u/a.txt\n\n[Option]\nrpm=30\n"));
    Profile p(dir / "lobrix.ini");
    CLobrix m;
    m.LoadOptions(p);
    // The sound settings are the defaults, so keys that the section lacked are added to it, while
    // the section in front stays as it was.
    SaveAtExit(p, SoundSettings{}, m);
    EXPECT_EQ(p.GetProfileString("Recent File List", "File1"), "/home/u/a.txt");
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "30.000000");
    EXPECT_EQ(p.GetProfileString("Option", "WaveAngSc"), "40");
}

// The pressure limit lives in its own section: a run that saves it leaves [Option] as the
// first run wrote it, and only a limit inside (0, 90) degrees is taken.
TEST(CheckOptions, PressureLimitInItsOwnSection) {
    TempDir dir;
    Profile p(dir / "lobrix.ini");
    // Produces the first-run text, which the checks below expect to find unchanged at the start of
    // the file.
    RunOnce(p);
    CheckSettings s;
    LoadCheckSettings(p, s);
    EXPECT_EQ(s.PressureLimit, 30.0);
    s.PressureLimit = 35.5;
    SaveCheckSettings(p, s);
    const std::string text = ReadFile(dir / "lobrix.ini");
    EXPECT_EQ(text.substr(0, kFirstRun.size()), kFirstRun);
    // The text from [Check] to the end is compared, so the new section has to come last and hold
    // this one key.
    EXPECT_EQ(text.substr(text.find("[Check]")), "[Check]\nPressureLimit=35.500000\n");
    CheckSettings back;
    LoadCheckSettings(p, back);
    EXPECT_EQ(back.PressureLimit, 35.5);

    // Both ends of the range are excluded: 0 and 90 give the default of 30, while 89.9 is taken.
    // 1e400 is beyond the range of a double and is refused like nan.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"45", 45}, {"", 30},       {"steep", 30}, {"0", 30},    {"-10", 30},
                 {"90", 30}, {"89.9", 89.9}, {"nan", 30},   {"1e400", 30}};
    for (const auto& c : cases) {
        p.WriteProfileString("Check", "PressureLimit", c.text);
        CheckSettings loaded;
        // 12 is neither the default nor an expected value, so a load that left the field alone
        // would be noticed.
        loaded.PressureLimit = 12;
        LoadCheckSettings(p, loaded);
        EXPECT_EQ(loaded.PressureLimit, c.expected) << c.text;
    }
}

} // namespace
