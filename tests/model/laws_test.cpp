// The law table: each row's peaks against the largest values its own motion reaches on a
// fine grid, its infinities where the law has a pulse or a step, the codes a file may hold
// and the dwell.
#include "model/laws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <ostream>
#include <set>
#include <string>

// Beside LawInfo, where gtest looks for it.
void PrintTo(const LawInfo& law, std::ostream* os) {
    *os << law.english;
}

namespace {

struct Sampled {
    double V = 0, A = 0, J = 0; // largest finite magnitudes
    bool markerA = false, markerJ = false;
};

// 400 001 points on [0, 1] with both ends: the peaks inside lie on smooth maxima, so the
// grid misses them by far less than 1e-9 of their size.
Sampled Sample(const LawInfo& law, double h) {
    Sampled s;
    constexpr int N = 400000;
    for (int i = 0; i <= N; ++i) {
        const double T = i == N ? 1.0 : static_cast<double>(i) / N;
        const NormalisedMotion n = law.evaluate(T, h);
        s.V = std::max(s.V, std::fabs(n.V));
        if (n.marker)
            s.markerA = true;
        else
            s.A = std::max(s.A, std::fabs(n.A));
        if (n.jerkMarker)
            s.markerJ = true;
        else
            s.J = std::max(s.J, std::fabs(n.J));
    }
    return s;
}

void ExpectPeak(double table, double sampled, bool marker, const char* what) {
    if (std::isinf(table)) {
        EXPECT_TRUE(marker) << what << ": an infinite peak has its marker";
        return;
    }
    EXPECT_FALSE(marker) << what;
    EXPECT_NEAR(sampled, table, 1e-9 * std::max(1.0, table)) << what;
}

class LawRow : public testing::TestWithParam<LawInfo> {};

TEST_P(LawRow, PeaksAreTheLargestValuesTheLawReaches) {
    const LawInfo& law = GetParam();
    for (double h : {1.0, -1.0}) {
        SCOPED_TRACE(h > 0 ? "rise" : "return");
        const Sampled s = Sample(law, h);
        ExpectPeak(law.peaks.V, s.V, false, "V");
        ExpectPeak(law.peaks.A, s.A, s.markerA, "A");
        ExpectPeak(law.peaks.J, s.J, s.markerJ, "J");
    }
}

TEST_P(LawRow, RisesByOneAndKeepsItsCode) {
    const LawInfo& law = GetParam();
    EXPECT_EQ(law.evaluate(0.0, 1.0).S, 0.0);
    EXPECT_NEAR(law.evaluate(1.0, 1.0).S, 1.0, 1e-12);
    EXPECT_FALSE(law.dwell);
    const LawCode code = LawCode::FromFile(law.code);
    EXPECT_TRUE(code.Known());
    EXPECT_EQ(Describe(code.Law()).code, law.code);
    EXPECT_EQ(LawCode(code.Law()).Code(), law.code);
}

INSTANTIATE_TEST_SUITE_P(Laws, LawRow, testing::ValuesIn(kLawTable),
                         [](const testing::TestParamInfo<LawInfo>& info) {
                             return "code" + std::to_string(info.param.code);
                         });

TEST(LawTable, NamesAreOnePerLaw) {
    std::set<std::string> japanese, english;
    for (const LawInfo& law : kLawTable) {
        EXPECT_GT(std::strlen(law.japanese), 0u);
        EXPECT_GT(std::strlen(law.english), 0u);
        japanese.insert(law.japanese);
        english.insert(law.english);
    }
    japanese.insert(kDwell.japanese);
    english.insert(kDwell.english);
    EXPECT_EQ(japanese.size(), kLawCount + 1);
    EXPECT_EQ(english.size(), kLawCount + 1);
}

// A code no law has is kept as the file gave it and moves as constant velocity.
TEST(LawCode, AnUnknownCodeIsKeptAndMovesAsConstantVelocity) {
    for (int code : {11, 12, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(code);
        const LawCode law = LawCode::FromFile(code);
        EXPECT_FALSE(law.Known());
        EXPECT_EQ(law.Code(), code);
        EXPECT_EQ(law.Law(), MotionLaw::ConstVelocity);
        EXPECT_FALSE(law == LawCode(MotionLaw::ConstVelocity)) << "the file's code decides";
    }
    EXPECT_EQ(LawCode().Code(), 0) << "a row without a code reads as code 0";
}

// Rows of one lift bound a dwell whatever their end names, an unknown code included; it holds
// its lift.
TEST(LawTable, EqualLiftsMakeADwell) {
    for (int code : {3, 12}) {
        EXPECT_TRUE(IntervalLaw(LawCode::FromFile(code), 10.0005, 10.0).dwell);
        EXPECT_FALSE(IntervalLaw(LawCode::FromFile(code), 10.0011, 10.0).dwell);
    }
    EXPECT_EQ(&IntervalLaw(MotionLaw::Cycloid, 20, 10), &Describe(MotionLaw::Cycloid));
    const NormalisedMotion hold = kDwell.evaluate(0.4, 1.0);
    EXPECT_EQ(hold.S, 0.0);
    EXPECT_EQ(hold.V, 0.0);
    EXPECT_EQ(hold.A, 0.0);
    EXPECT_EQ(hold.J, 0.0);
}

} // namespace
