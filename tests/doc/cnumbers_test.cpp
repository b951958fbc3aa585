// C-locale number text: the exact form the table editor shows, the shortest "%g" text that
// reads back as the same double, in any locale.
#include "doc/cnumbers.h"

#include "support/comma_locale.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct ExactCase {
    const char* name;
    double value;
    const char* text;
};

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
    // A new stream takes the global C++ locale, so the classic one is set explicitly to have the
    // point read as the decimal sign.
    in.imbue(std::locale::classic());
    // No case has the value 1, so a read that leaves this untouched can't pass.
    double back = 1.0;
    in >> back;
    // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << text;
}

INSTANTIATE_TEST_SUITE_P(Numbers, Exact, ::testing::ValuesIn(kExact),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExactText, KeepsThePointInACommaLocale) {
    if (!testsupport::UseCommaLocale()) GTEST_SKIP() << "no comma-decimal locale";
    EXPECT_EQ(cnum::Exact(45.27), "45.27");
    EXPECT_EQ(cnum::Exact(0.1 + 0.2), "0.30000000000000004");
    // The locale is shared by the whole process, so the numeric part is put back for later tests.
    // The checks above are EXPECT, which carry on after a failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, "C");
}

} // namespace
