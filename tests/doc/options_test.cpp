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

// Compared byte for byte, so the order of lines, the spelling of keys and the number formats all
// count: model reals carry six decimals, sound values are whole numbers and colours are decimal,
// such as 32768 for 0x008000. The text serves as the expected output of a first run, as the input
// of a second one, and as the prefix that must survive when another section is saved.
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
    // On an empty profile the keys land in the order they are written, so swapping these two calls
    // would put rpm ahead of Sound and fail every comparison with kFirstRun.
    SaveSoundSettings(p, s);
    m.SaveOptions(p);
}

// One run of the program with no changes: every key read at start, written at exit.
void RunOnce(Profile& p) {
    // Both objects are new and loaded from the profile before anything is saved, so the exit
    // writes hold what the loaders accepted, not the raw text of the file. That is how a damaged
    // value gets replaced within one run.
    CLobrix m;
    m.LoadOptions(p);
    SoundSettings s;
    LoadSoundSettings(p, s);
    SaveAtExit(p, s, m);
}

TEST(Options, FirstRunWritesTheExampleSectionSoundKeysFirst) {
    TempDir dir;
    // The temporary directory holds no lobrix.ini yet, so every load falls back to its default and
    // the file is created by the exit writes.
    Profile p(dir / "lobrix.ini");
    RunOnce(p);
    EXPECT_EQ(ReadFile(dir / "lobrix.ini"), kFirstRun);
}

TEST(Options, SecondRunRewritesTheSameFile) {
    TempDir dir;
    // Here all keys already exist. The writes have to replace each value in place; appending a
    // second copy or reordering the keys would change the bytes.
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
    // Speed is six times rpm, since one turn per minute is 360 / 60 = 6 degrees per second: 30 * 6
    // = 180. Saving divides by six again.
    EXPECT_EQ(m.Speed, 180.0);
    m.SaveOptions(p);
    EXPECT_EQ(p.GetProfileString("Option", "rpm"), "30.000000");
}

TEST(Options, ValuesWrittenAndReadBack) {
    TempDir dir;
    Profile p(dir / "p.ini");
    CLobrix m;
    // The reals in this test fit in six decimals, so the trip through text loses nothing and the
    // exact comparisons below hold. Speed 45 is saved as rpm 45 / 6 = 7.5.
    m.Speed = 45.0;
    m.LinkLen = 120.25;
    m.Display.CamScale = 2.5;
    m.Display.CurveScale = 0.0025;
    // Colours are saved in decimal: 0x123456 becomes 1193046 and 0xFFFFFF becomes 16777215.
    m.Color[1] = 0x123456;
    m.Display.Fill[1] = 1;
    m.Color[3] = 0xFFFFFF;
    // Slot 3 takes 3 here because its second number is a width; in slots 0 to 2 only 0 or 1 would
    // survive loading.
    m.Display.Fill[3] = 3;
    m.SaveOptions(p);
    const std::string text = ReadFile(dir / "p.ini");
    EXPECT_NE(text.find("rpm=7.500000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("CurveScale=0.002500\n"), std::string::npos);
    EXPECT_NE(text.find("Color1=1193046,1\n"), std::string::npos);
    EXPECT_NE(text.find("Color3=16777215,3\n"), std::string::npos);

    // A separate object is loaded, so the values can only have come from the profile and not from
    // what was set on m.
    CLobrix back;
    back.LoadOptions(p);
    EXPECT_EQ(back.Speed, 45.0);
    EXPECT_EQ(back.LinkLen, 120.25);
    EXPECT_EQ(back.Display.CamScale, 2.5);
    EXPECT_EQ(back.Display.CurveScale, 0.0025);
    EXPECT_EQ(back.Color[1], 0x123456);
    EXPECT_EQ(back.Display.Fill[1], 1);
    EXPECT_EQ(back.Color[3], 0xFFFFFF);
    EXPECT_EQ(back.Display.Fill[3], 3);
}

// ---- One real key at a time ----------------------------------------------------------

// The value a key sets, in the design or in its display state.
using RealField = double (*)(const CLobrix&);
// These small readers give every field the same function type, so one table can name the field
// each key ends up in. This one returns Speed, not rpm, hence the expected values of rpm cases are
// six times the number in the file.
double SpeedOf(const CLobrix& m) {
    return m.Speed;
}
double LinkLenOf(const CLobrix& m) {
    return m.LinkLen;
}
double CamScaleOf(const CLobrix& m) {
    return m.Display.CamScale;
}
double CurveScaleOf(const CLobrix& m) {
    return m.Display.CurveScale;
}

struct RealCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and made of
    // letters, digits or underscores, as GoogleTest demands.
    const char* name;
    const char* key;
    const char* text; // nullptr: key missing
    RealField field;
    // Compared exactly, in the unit of the field and not of the key.
    double expected;
};

class OptionsReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(OptionsReal, ParsedOrDefault) {
    const RealCase& rc = GetParam();
    TempDir dir;
    std::string ini = "[Option]\n";
    // A null text leaves the line out altogether, while an empty text writes "rpm=" with nothing
    // after it. The two are separate cases, and both must end in the default.
    if (rc.text != nullptr) ini += std::string(rc.key) + "=" + rc.text + "\n";
    ASSERT_TRUE(WriteFile(dir / "p.ini", ini));
    Profile p(dir / "p.ini");
    CLobrix m;
    m.LoadOptions(p);
    EXPECT_EQ(rc.field(m), rc.expected);
}

// The number is read from the front of the text and whatever follows is ignored: "20 rpm" gives 20
// * 6 = 120, "1.5e1" gives 15 * 6 = 90, and "2,5" stops at the comma and gives 2. Text without a
// leading number, or a number out of range, gives the default, which for rpm is 10 * 6 = 60.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionsReal,
    ::testing::Values(RealCase{"RpmMissing", "rpm", nullptr, SpeedOf, 60.0},
                      RealCase{"RpmEmpty", "rpm", "", SpeedOf, 60.0},
                      RealCase{"RpmNoNumber", "rpm", "fast", SpeedOf, 60.0},
                      RealCase{"RpmDecimal", "rpm", "12.5", SpeedOf, 75.0},
                      RealCase{"RpmExponent", "rpm", "1.5e1", SpeedOf, 90.0},
                      RealCase{"RpmTrailingText", "rpm", "20 rpm", SpeedOf, 120.0},
                      RealCase{"RpmNegativeGivesTheDefault", "rpm", "-1", SpeedOf, 60.0},
                      RealCase{"LinkLen", "LinkLen", "85.5", LinkLenOf, 85.5},
                      RealCase{"LinkLenNoNumber", "LinkLen", "long", LinkLenOf, 70.0},
                      RealCase{"CamScaleBelowDialogMinimum", "CamScale", "0.0001", CamScaleOf, 1.0},
                      RealCase{"CamScaleZero", "CamScale", "0", CamScaleOf, 1.0},
                      RealCase{"CurveScaleCommaEndsTheNumber", "CurveScale", "2,5", CurveScaleOf,
                               2.0},
                      RealCase{"KeyCaseIgnored", "RPM", "30", SpeedOf, 180.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Damaged values do not travel ---------------------------------------------------

// A hand-edited or damaged value in [Option]; after one run of the program (read at start,
// written at exit) the key holds what a value the dialogs can give is written as: the
// value itself inside the range, else the default.
struct ExitCase {
    const char* name;
    const char* key;
    const char* text;
    // Compared as text, so the format matters too: "10.000000" for a model real, "8" for a sound
    // value, and both numbers with their comma for a colour.
    const char* saved;
};

class OptionsAfterExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(OptionsAfterExit, OutOfRangeIsSavedAsTheDefault) {
    const ExitCase& c = GetParam();
    TempDir dir;
    // The file holds just the key under test; the other keys are missing and load as defaults, so
    // they cannot disturb the result.
    ASSERT_TRUE(
        WriteFile(dir / "lobrix.ini", std::string("[Option]\n") + c.key + "=" + c.text + "\n"));
    Profile p(dir / "lobrix.ini");
    RunOnce(p);
    EXPECT_EQ(p.GetProfileString("Option", c.key), c.saved) << c.key << "=" << c.text;
}

// The range limits themselves are kept, as rpm 1 and 200 or CamScale 0.001 show, and values just
// beyond them fall back. The two numbers of a colour key are judged separately: "-1,1" keeps its 1
// and is saved as "255,1". In "nan,1" the scan stops at the first number, the 1 is never reached,
// and "255,0" is saved.
const ExitCase kExitCases[] = {
    // rpm: 1 to 200, as the display dialog takes it
    ExitCase{"RpmNan", "rpm", "nan", "10.000000"},
    ExitCase{"RpmInf", "rpm", "inf", "10.000000"},
    ExitCase{"RpmMinusInf", "rpm", "-inf", "10.000000"},
    ExitCase{"RpmOverflow", "rpm", "1e400", "10.000000"},
    ExitCase{"RpmBelowOne", "rpm", "0.5", "10.000000"},
    ExitCase{"RpmAbove200", "rpm", "200.5", "10.000000"},
    ExitCase{"RpmOne", "rpm", "1", "1.000000"},
    ExitCase{"Rpm200", "rpm", "200", "200.000000"},
    // LinkLen: 0 to 1000 pixels
    ExitCase{"LinkLenNan", "LinkLen", "nan", "70.000000"},
    ExitCase{"LinkLenNegative", "LinkLen", "-1", "70.000000"},
    ExitCase{"LinkLenAbove1000", "LinkLen", "1000.5", "70.000000"},
    ExitCase{"LinkLenZero", "LinkLen", "0", "0.000000"},
    ExitCase{"LinkLen1000", "LinkLen", "1000", "1000.000000"},
    // CamScale and CurveScale: at least 0.001, finite
    ExitCase{"CamScaleNan", "CamScale", "nan", "1.000000"},
    ExitCase{"CamScaleInf", "CamScale", "inf", "1.000000"},
    ExitCase{"CamScaleNegative", "CamScale", "-2", "1.000000"},
    ExitCase{"CamScaleBelowFloor", "CamScale", "0.0009", "1.000000"},
    ExitCase{"CamScaleFloor", "CamScale", "0.001", "0.001000"},
    ExitCase{"CurveScaleNan", "CurveScale", "-nan", "1.000000"},
    ExitCase{"CurveScaleInf", "CurveScale", "+inf", "1.000000"},
    ExitCase{"CurveScaleZero", "CurveScale", "0", "1.000000"},
    ExitCase{"CurveScaleLarge", "CurveScale", "250", "250.000000"},
    // colours: RGB, 0 to 0xFFFFFF; fill switches of slots 0 to 2: 0 or 1
    ExitCase{"ColourNan", "Color1", "nan,1", "255,0"},
    ExitCase{"ColourNegative", "Color1", "-1,1", "255,1"},
    ExitCase{"ColourAboveWhite", "Color1", "16777216,0", "255,0"},
    ExitCase{"ColourWhite", "Color1", "16777215,1", "16777215,1"},
    ExitCase{"FillSwitchTwo", "Color0", "65280,2", "65280,0"},
    ExitCase{"FillSwitchNegative", "Color2", "65280,-1", "65280,0"},
    // slot 3: the stem's pen width, 0 to 1000 pixels
    ExitCase{"StemWidthNegative", "Color3", "16711680,-3", "16711680,0"},
    ExitCase{"StemWidthAbove1000", "Color3", "16711680,100000", "16711680,0"},
    ExitCase{"StemWidthFive", "Color3", "16711680,5", "16711680,5"},
    // sound: the bits and rates the sound dialog offers; nothing else of the reals
    ExitCase{"SoundNan", "Sound", "nan", "0"},
    ExitCase{"WaveBitTwelve", "WaveBit", "12", "8"},
    ExitCase{"WaveBitZero", "WaveBit", "0", "8"},
    ExitCase{"WaveBitSixteen", "WaveBit", "16", "16"},
    ExitCase{"WaveSampleNotOffered", "WaveSample", "12345", "8000"},
    ExitCase{"WaveSampleNegative", "WaveSample", "-44100", "8000"},
    ExitCase{"WaveSampleZero", "WaveSample", "0", "8000"},
    ExitCase{"WaveSampleOffered", "WaveSample", "44100", "44100"},
    ExitCase{"WaveAmpNan", "WaveAmp", "nan", "50"},
    ExitCase{"WaveFreqInf", "WaveFreq", "inf", "1000"},
};

INSTANTIATE_TEST_SUITE_P(Keys, OptionsAfterExit, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Colour slots --------------------------------------------------------------------

struct ColourCase {
    const char* name;
    // This is the whole text after the equals sign, so it can hold both numbers, one, or none.
    const char* text; // for Color1; nullptr: key missing
    int colour, fill;
};

class OptionsColour : public ::testing::TestWithParam<ColourCase> {};

// The value is scanned as number, comma, number, and the scan stops at the first mismatch. Each
// number it reached is then checked against its own range, and one not reached or out of range
// ends as the default, 255 for the colour and 0 for the fill.
TEST_P(OptionsColour, ScanReachesWhatItReaches) {
    const ColourCase& cc = GetParam();
    TempDir dir;
    // Color0 gets values that differ from its defaults, which shows that a missing or bad Color1
    // neither takes its neighbour's numbers nor spoils them. Color2 is left out and must show its
    // default.
    std::string ini = "[Option]\nColor0=7,1\n";
    if (cc.text != nullptr) ini += std::string("Color1=") + cc.text + "\n";
    ASSERT_TRUE(WriteFile(dir / "p.ini", ini));
    Profile p(dir / "p.ini");
    CLobrix m;
    // Gives the fill a known start, so the cases whose scan ends before the second number can
    // expect 0.
    m.Display.Fill[1] = 0;
    m.LoadOptions(p);
    EXPECT_EQ(m.Color[1], cc.colour);
    EXPECT_EQ(m.Display.Fill[1], cc.fill);
    EXPECT_EQ(m.Color[0], 7) << "other slots read their own keys";
    EXPECT_EQ(m.Display.Fill[0], 1);
    EXPECT_EQ(m.Color[2], 0x008000);
}

// A blank is skipped before a number but not before the comma: "123, 1" yields fill 1, while "123
// ,4" stops after 123 and leaves fill 0. "99999999999,1" is too large for a colour, yet the scan
// goes on past it, so the colour is the default 255 and the fill is 1.
INSTANTIATE_TEST_SUITE_P(Slot1, OptionsColour,
                         ::testing::Values(ColourCase{"Missing", nullptr, 255, 0},
                                           ColourCase{"Empty", "", 255, 0},
                                           ColourCase{"Both", "123,1", 123, 1},
                                           ColourCase{"SingleNumber", "123", 123, 0},
                                           ColourCase{"BlankAfterComma", "123, 1", 123, 1},
                                           ColourCase{"BlankBeforeComma", "123 ,4", 123, 0},
                                           ColourCase{"Negative", "-1,-2", 255, 0},
                                           ColourCase{"NoNumber", "red,4", 255, 0},
                                           ColourCase{"CommaOnly", "123,", 123, 0},
                                           ColourCase{"Huge", "99999999999,1", 255, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sound keys ----------------------------------------------------------------------

TEST(SoundOptions, MissingKeysGiveDefaults) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nrpm=10\n"));
    Profile p(dir / "p.ini");
    SoundSettings s;
    // Set away from the defaults first, so the test fails if loading merely leaves a field alone
    // when its key is missing.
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
    // One bad or odd value per key: any nonzero switch, negative ones included, counts as 1, while
    // a width or rate outside the offered set falls back to its default.
    ASSERT_TRUE(WriteFile(dir / "p.ini", "[Option]\nSound=5\nWaveCalc=-2\nWaveBit=12\n"
                                         "WaveSample=12345\nWaveAmp=38\nWaveFreq=\n"
                                         "WaveRotSc=abc\nWaveAngSc=-1\n"));
    Profile p(dir / "p.ini");
    SoundSettings s;
    LoadSoundSettings(p, s);
    EXPECT_EQ(s.Sound, 1);
    EXPECT_EQ(s.WaveCalc, 1);
    EXPECT_EQ(s.WaveBit, 8) << "a width the dialog does not offer";
    EXPECT_EQ(s.WaveSample, 8000) << "a rate the dialog does not offer";
    EXPECT_EQ(s.WaveAmp, 38.0);
    EXPECT_EQ(s.WaveFreq, 1000.0) << "empty value";
    EXPECT_EQ(s.WaveRotSc, 300.0) << "no number";
    // -1 wraps to 2^32 - 1 = 4294967295. Saving turns it back into the signed text "-1", so the
    // value in the file is stable from run to run.
    EXPECT_EQ(s.WaveAngSc, 4294967295.0) << "taken as an unsigned 32-bit value";

    SaveSoundSettings(p, s);
    EXPECT_EQ(p.GetProfileString("Option", "Sound"), "1");
    EXPECT_EQ(p.GetProfileString("Option", "WaveCalc"), "1");
    EXPECT_EQ(p.GetProfileString("Option", "WaveAngSc"), "-1") << "the low 32 bits again";
}

// Halves round up: 2.5 is saved as 3, where rounding halves to even would give 2. The fraction is
// lost for good, as the value read back is the rounded one.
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
    // 1234.5 and 40.5 are halves above an even number, so they too tell rounding up (1235, 41)
    // from rounding to even (1234, 40). 299.49 lies just below a half and must go down.
    s.WaveFreq = 1234.5;
    s.WaveRotSc = 299.49;
    s.WaveAngSc = 40.5;
    SaveSoundSettings(p, s);
    EXPECT_EQ(p.GetProfileString("Option", "WaveFreq"), "1235");
    EXPECT_EQ(p.GetProfileString("Option", "WaveRotSc"), "299");
    EXPECT_EQ(p.GetProfileString("Option", "WaveAngSc"), "41");
}

TEST(Options, NumbersIgnoreTheUserLocale) {
    // Declared before the locale is switched, so its destructor runs however the test ends,
    // including an early return from the ASSERT on the next line.
    testsupport::RestoreCLocale restore;
    ASSERT_TRUE(testsupport::UseCommaLocale()) << testsupport::kCommaLocaleMissing;
    TempDir dir;
    Profile p(dir / "lobrix.ini");
    CLobrix m;
    SoundSettings s;
    // Nothing is loaded beforehand, so this also checks that freshly constructed objects hold the
    // same defaults that loading an empty profile gives.
    SaveAtExit(p, s, m);
    EXPECT_EQ(ReadFile(dir / "lobrix.ini"), kFirstRun);

    // The file is replaced behind the existing Profile, so the load that follows depends on p
    // picking up the new contents.
    ASSERT_TRUE(WriteFile(dir / "lobrix.ini", "[Option]\nrpm=12.5\nCamScale=1,5\n"));
    CLobrix back;
    back.LoadOptions(p);
    EXPECT_EQ(back.Speed, 75.0);
    EXPECT_EQ(back.Display.CamScale, 1.0) << "a comma is no decimal separator here";
}

TEST(Options, OtherSectionsSurviveTheExitWrites) {
    TempDir dir;
    // The foreign section stands before [Option], so the exit writes have to change and add keys
    // further down without dropping the text above them.
    ASSERT_TRUE(WriteFile(dir / "lobrix.ini",
                          "[Recent File List]\nFile1=/home/u/a.txt\n\n[Option]\nrpm=30\n"));
    Profile p(dir / "lobrix.ini");
    CLobrix m;
    m.LoadOptions(p);
    // Default sound settings are written into a section that has only rpm, so the missing sound
    // keys get added while rpm keeps its loaded 30.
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
    // Puts the complete [Option] section in the file first, so that the later comparison can show
    // that saving the limit did not touch it.
    RunOnce(p);
    CheckSettings s;
    LoadCheckSettings(p, s);
    EXPECT_EQ(s.PressureLimit, 30.0);
    s.PressureLimit = 35.5;
    SaveCheckSettings(p, s);
    const std::string text = ReadFile(dir / "lobrix.ini");
    EXPECT_EQ(text.substr(0, kFirstRun.size()), kFirstRun);
    // Takes everything from the section's header to the end of the file, so an extra key or any
    // text after the limit would fail too.
    EXPECT_EQ(text.substr(text.find("[Check]")), "[Check]\nPressureLimit=35.500000\n");
    CheckSettings back;
    LoadCheckSettings(p, back);
    EXPECT_EQ(back.PressureLimit, 35.5);

    // Both ends of the range are excluded: "0" and "90" give the default 30, while "89.9" is kept.
    // Empty text, words, nan and the overflowing 1e400 give 30 as well.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"45", 45}, {"", 30},       {"steep", 30}, {"0", 30},    {"-10", 30},
                 {"90", 30}, {"89.9", 89.9}, {"nan", 30},   {"1e400", 30}};
    for (const auto& c : cases) {
        p.WriteProfileString("Check", "PressureLimit", c.text);
        CheckSettings loaded;
        // 12 is neither the default nor any expected value, so a load that rejects the text but
        // leaves the field unchanged would be caught.
        loaded.PressureLimit = 12;
        LoadCheckSettings(p, loaded);
        EXPECT_EQ(loaded.PressureLimit, c.expected) << c.text;
    }
}

} // namespace
