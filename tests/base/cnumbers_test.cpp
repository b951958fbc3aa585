// The program's number text in any locale: the shortest form that reads back (dialogs),
// the exact form the table editor shows, whole-text parsing of reals and integers, and the
// status bar's fixed widths.
#include "base/cnumbers.h"
#include "base/units.h"

#include "support/comma_locale.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using cnum::FormatReal;
using cnum::ParseInt;
using cnum::ParseReal;

// Checks the number-to-text and text-to-number functions of cnum mostly from tables. A row holds a
// test name, an input and the expected result; a TEST_P body checks a single row, and the lambda
// in each INSTANTIATE line turns the row's name into the test's name, so names must be unique in
// their table and made of letters and digits. Texts and parsed values are compared exactly,
// without a tolerance. The last test switches the process to a comma locale and has to put it
// back.
struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

class FormatRealTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRealTest, ShortestFormUpTo15Digits) {
    EXPECT_EQ(FormatReal(GetParam().value), GetParam().text);
}

// Expected texts follow from the decimal expansions by hand: at most 15 significant
// digits, trailing zeros dropped, exponent from 1e-5 down and from 1e15 up.
const FormatCase kFormatCases[] = {
    {"Two", 2.0, "2"},
    {"Ninety", 90.0, "90"},
    {"Tenth", 0.1, "0.1"},
    {"Decimals", 123.456, "123.456"},
    {"Tiny", 1e-20, "1e-20"},
    {"SmallExponent", 1e-05, "1e-05"},
    {"StillFixed", 0.0001, "0.0001"},
    {"Negative", -30.0, "-30"},
    {"TwoHundred", 200.0, "200"},
    {"Zero", 0.0, "0"},
    {"Huge", 1234567890123456789.0, "1.23456789012346e+18"},
    {"FifteenDigits", 123456789012345.0, "123456789012345"},
    {"TenToFifteen", 1e15, "1e+15"},
    {"SumOfTenths", 0.1 + 0.2, "0.3"},
    {"Third", 1.0 / 3.0, "0.333333333333333"},
    {"OneDecimalLift", 45.27, "45.27"},
    {"RpmFromSpeed", RpmFromDegPerSec(60.0), "10"},
};
INSTANTIATE_TEST_SUITE_P(Dialog, FormatRealTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    double value;
};

class ParseRealTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRealTest, WholeTextIsOneFiniteNumber) {
    const auto parsed = ParseReal(GetParam().text);
    // ASSERT ends the case on a mismatch, so past this line an empty result means a row that
    // expects refusal.
    ASSERT_EQ(parsed.has_value(), GetParam().ok);
    if (parsed) {
        // Exact equality is right here: the literal in the table and the parsed text must both
        // give the double nearest to the same decimal number.
        EXPECT_EQ(*parsed, GetParam().value);
    }
}

// Rows with ok false carry 0 only to fill the field; it is not compared. 1e999 counts as overflow
// because the largest double is about 1.8e308.
const ParseCase kParseCases[] = {
    {"Integer", "2", true, 2},
    {"BlanksAround", "  2.5 ", true, 2.5},
    {"TabsAndNewline", "\t7\n", true, 7},
    {"Plus", "+3", true, 3},
    {"Minus", "-30", true, -30},
    {"Exponent", "1e-20", true, 1e-20},
    {"LeadingPoint", ".5", true, 0.5},
    {"TrailingPoint", "5.", true, 5},
    {"Empty", "", false, 0},
    {"OnlyBlanks", "   ", false, 0},
    {"Letters", "abc", false, 0},
    {"TrailingJunk", "1.5x", false, 0},
    {"TwoNumbers", "1 2", false, 0},
    {"DecimalComma", "1,5", false, 0},
    {"PlusMinus", "+-1", false, 0},
    {"Infinity", "inf", false, 0},
    {"NotANumber", "nan", false, 0},
    {"Overflow", "1e999", false, 0},
    {"Hex", "0x10", false, 0},
    {"FullWidthDigit", "１", false, 0},
};
INSTANTIATE_TEST_SUITE_P(Dialog, ParseRealTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseInt, RefusesFractionsOverflowAndJunk) {
    EXPECT_EQ(ParseInt(" 42 "), 42);
    EXPECT_EQ(ParseInt("-7"), -7);
    EXPECT_EQ(ParseInt("+8"), 8);
    EXPECT_FALSE(ParseInt("4.5"));
    // Eleven digits of 9 lie far above 2147483647, the largest 32-bit int.
    EXPECT_FALSE(ParseInt("99999999999"));
    EXPECT_FALSE(ParseInt("x"));
    EXPECT_FALSE(ParseInt(""));
}

TEST(FixedWidth, RightAlignsAndWidensLikePrintf) {
    struct Case {
        double value;
        int width, precision;
        const char* expected;
    };
    // 0.25 and -2.5 are exact in binary, so they are true ties and go to the even digit: 0.2 and
    // -2. 1000.0 needs six characters and gets them in a width of 5, since the width is a minimum.
    // -0.04 rounds to zero but keeps its sign.
    const Case cases[] = {
        {90.0, 5, 1, " 90.0"},  {0.0, 5, 1, "  0.0"},    {-12.4, 5, 1, "-12.4"},
        {0.25, 5, 1, "  0.2"},  {12.36, 5, 1, " 12.4"},  {1000.0, 5, 1, "1000.0"},
        {-0.04, 5, 1, " -0.0"}, {180.0, 6, 1, " 180.0"}, {10.0, 8, 1, "    10.0"},
        {1.5, 0, 2, "1.50"},    {-2.5, 3, 0, " -2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(cnum::FixedWidth(c.value, c.width, c.precision), c.expected);
    }
    // The text already in the string must stay; only the number is padded, here to four
    // characters.
    std::string out = "y=";
    cnum::AppendFixedWidth(out, 3.0, 4, 1);
    EXPECT_EQ(out, "y= 3.0");
}

struct ExactCase {
    const char* name;
    double value;
    const char* text;
};

// 0.1 + 0.2 shows the difference from FormatReal: 15 digits give 0.3, which reads back as another
// double, so Exact needs all 17.
const ExactCase kExact[] = {
    {"TwoDecimals", 45.27, "45.27"},
    {"ThreeDecimals", 12.345, "12.345"},
    {"Whole", 90.0, "90"},
    {"NoEarlyExponent", 200.0, "200"},
    {"Zero", 0.0, "0"},
    {"NegativeZeroKeepsItsSign", -0.0, "-0"},
    {"SixteenDigits", 0.1 + 0.7, "0.7999999999999999"},
    {"SeventeenDigits", 0.1 + 0.2, "0.30000000000000004"},
    {"Third", 100.0 / 3.0, "33.333333333333336"},
    {"Small", 1e-9, "1e-09"},
    {"SmallestNormal", std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
    {"Largest", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
};

class Exact : public ::testing::TestWithParam<ExactCase> {};

TEST_P(Exact, IsTheShortestTextThatReadsBack) {
    const ExactCase& c = GetParam();
    const std::string text = cnum::Exact(c.value);
    EXPECT_EQ(text, c.text);
    // Read back by the standard stream in the classic locale: the very same bits.
    std::istringstream in(text);
    // A new stream takes the global locale; the classic one makes it read a decimal point whatever
    // that is.
    in.imbue(std::locale::classic());
    // No row has the value 1.0, so a read that stores nothing cannot pass.
    double back = 1.0;
    in >> back;
    // Comparing bytes tells -0.0 from 0.0, which == would call equal.
    EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << text;
}

INSTANTIATE_TEST_SUITE_P(Numbers, Exact, ::testing::ValuesIn(kExact),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExactText, KeepsThePointInACommaLocale) {
    if (!testsupport::UseCommaLocale()) GTEST_SKIP() << "no comma-decimal locale";
    EXPECT_EQ(cnum::Exact(45.27), "45.27");
    EXPECT_EQ(cnum::Exact(0.1 + 0.2), "0.30000000000000004");
    // LC_NUMERIC belongs to the whole process, so a comma left behind would reach later tests. The
    // checks above are EXPECT, not ASSERT, so a failure still gets to this line.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
