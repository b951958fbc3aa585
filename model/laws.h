// The motion laws in one table: each law's code in the cam file, its names, its normalised
// motion and its peaks; and the dwell, the name and the motion of an interval that does not
// rise or fall. Lifts in mm.
#pragma once

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <numbers>

// Marks a text for lupdate, which reads it as QT_TRANSLATE_NOOP (the build registers the
// alias); the core links no Qt, so the text stays itself until the GUI translates it.
#define LOBRIX_TRANSLATE_NOOP(context, text) text

// The law of an interval of the displacement table; its value is its code in the cam file.
enum class MotionLaw {
    ConstVelocity,
    ConstAccel,
    SimpleHarmonic,
    Cycloid,
    ModTrapezoid,
    ModSine,
    ModConstVelocity,
    Poly345,
    Poly4567,
    Conditions, // a polynomial from the designer's conditions (model/designed_motion.h)
    Spline      // a quintic spline through the designer's points
};

// A rise of 1 over T from 0 to 1: displacement S, its derivatives per T (velocity V,
// acceleration A, jerk J); `marker` when A is an infinite marker, which is never scaled,
// `jerkMarker` the same for J.
struct NormalisedMotion {
    double S, V, A, J;
    bool marker, jerkMarker;
};

// The largest |V|, |A| and |J| of NormalisedMotion over 0 <= T <= 1; infinite where the
// law has a pulse or a step.
struct LawPeaks {
    double V, A, J;
};

// What a law takes from the designer beside the table's angles and lifts.
enum class LawInput { None, Conditions, Points };

struct LawInfo {
    int code;             // in the cam file; -1 for the dwell, which no row names
    const char* japanese; // the GUI's name, context "Law"; translated there
    const char* english;  // the command line's name
    // h, the interval's lift, gives the infinite markers their sign.
    NormalisedMotion (*evaluate)(double T, double h);
    LawPeaks peaks;
    bool dwell;
    // A law from data evaluates its interval's solved design; `evaluate` and `peaks` are
    // then those of the 3-4-5 polynomial it falls back to without one.
    LawInput input = LawInput::None;
};

// The normalised laws (model/motion_curves.cpp).
namespace law {
NormalisedMotion ConstVelocity(double T, double h);
NormalisedMotion ConstAccel(double T, double h);
NormalisedMotion SimpleHarmonic(double T, double h);
NormalisedMotion Cycloid(double T, double h);
NormalisedMotion ModTrapezoid(double T, double h);
NormalisedMotion ModSine(double T, double h);
NormalisedMotion ModConstVelocity(double T, double h);
NormalisedMotion Poly345(double T, double h);
NormalisedMotion Poly4567(double T, double h);
NormalisedMotion Hold(double T, double h);

inline constexpr double kInfinite = std::numeric_limits<double>::infinity();
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kPi2 = kPi * kPi;
inline constexpr double kPi3 = kPi2 * kPi;
// sqrt(5), for the peak acceleration of the 4-5-6-7 polynomial.
inline constexpr double kSqrt5 = 2 * std::numbers::phi - 1;
} // namespace law

// In code order. The peaks of the modified laws follow from their peak accelerations
// (8 pi/(pi + 2), 4 pi^2/(pi + 4), 16 pi^2/(5 pi + 4)); the 3-4-5 polynomial's A peaks at
// T = 1/2 - sqrt(3)/6, the 4-5-6-7 polynomial's where T(1 - T) = 1/5.
inline constexpr LawInfo kLawTable[] = {
    {0,
     LOBRIX_TRANSLATE_NOOP("Law", "等速度"),
     "constant velocity",
     law::ConstVelocity,
     {1.0, law::kInfinite, law::kInfinite},
     false},
    {1,
     LOBRIX_TRANSLATE_NOOP("Law", "等加速度"),
     "constant acceleration",
     law::ConstAccel,
     {2.0, 4.0, law::kInfinite},
     false},
    {2,
     LOBRIX_TRANSLATE_NOOP("Law", "単弦"),
     "simple harmonic",
     law::SimpleHarmonic,
     {law::kPi / 2, law::kPi2 / 2, law::kPi3 / 2},
     false},
    {3,
     LOBRIX_TRANSLATE_NOOP("Law", "ｻｲｸﾛｲﾄﾞ"),
     "cycloid",
     law::Cycloid,
     {2.0, 2 * law::kPi, 4 * law::kPi2},
     false},
    {4,
     LOBRIX_TRANSLATE_NOOP("Law", "変形台形"),
     "modified trapezoid",
     law::ModTrapezoid,
     {2.0, 8 * law::kPi / (law::kPi + 2), 32 * law::kPi2 / (law::kPi + 2)},
     false},
    {5,
     LOBRIX_TRANSLATE_NOOP("Law", "変形正弦"),
     "modified sine",
     law::ModSine,
     {4 * law::kPi / (law::kPi + 4), 4 * law::kPi2 / (law::kPi + 4),
      16 * law::kPi3 / (law::kPi + 4)},
     false},
    {6,
     LOBRIX_TRANSLATE_NOOP("Law", "変形等速度"),
     "modified constant velocity",
     law::ModConstVelocity,
     {8 * law::kPi / (5 * law::kPi + 4), 16 * law::kPi2 / (5 * law::kPi + 4),
      128 * law::kPi3 / (5 * law::kPi + 4)},
     false},
    {7,
     LOBRIX_TRANSLATE_NOOP("Law", "3-4-5次多項式"),
     "3-4-5 polynomial",
     law::Poly345,
     {15.0 / 8, 10 * std::numbers::inv_sqrt3, 60.0},
     false},
    {8,
     LOBRIX_TRANSLATE_NOOP("Law", "4-5-6-7次多項式"),
     "4-5-6-7 polynomial",
     law::Poly4567,
     {35.0 / 16, 84 / (5 * law::kSqrt5), 52.5},
     false},
    {9,
     LOBRIX_TRANSLATE_NOOP("Law", "多項式 (条件指定)"),
     "polynomial (conditions)",
     law::Poly345,
     {15.0 / 8, 10 * std::numbers::inv_sqrt3, 60.0},
     false,
     LawInput::Conditions},
    {10,
     LOBRIX_TRANSLATE_NOOP("Law", "スプライン (点列)"),
     "spline through points",
     law::Poly345,
     {15.0 / 8, 10 * std::numbers::inv_sqrt3, 60.0},
     false,
     LawInput::Points},
};

// The interval that holds its lift whatever law its end names.
inline constexpr LawInfo kDwell{
    -1, LOBRIX_TRANSLATE_NOOP("Law", "停留"), "dwell", law::Hold, {0.0, 0.0, 0.0}, true};

inline constexpr std::size_t kLawCount = std::size(kLawTable);

constexpr bool LawTableInCodeOrder() {
    for (std::size_t i = 0; i < kLawCount; ++i)
        if (kLawTable[i].code != static_cast<int>(i) || kLawTable[i].dwell) return false;
    return true;
}
static_assert(LawTableInCodeOrder());
static_assert(kLawCount == static_cast<std::size_t>(MotionLaw::Spline) + 1);

constexpr const LawInfo& Describe(MotionLaw law) {
    return kLawTable[static_cast<std::size_t>(law)];
}

// The law a row of the displacement table names, as the cam file holds it: one of the
// laws, or a code no law has (a damaged file, a later version). Such a code is kept, so the
// file is written back as it came and the check can warn of it; the interval moves by
// constant velocity, as it always has.
class LawCode {
  public:
    // Code 0, as a row without one reads.
    constexpr LawCode() = default;
    constexpr LawCode(MotionLaw law) : code_(static_cast<int>(law)) {}
    static constexpr LawCode FromFile(int code) {
        LawCode c;
        c.code_ = code;
        return c;
    }
    constexpr int Code() const { return code_; }
    constexpr bool Known() const { return code_ >= 0 && code_ < static_cast<int>(kLawCount); }
    constexpr MotionLaw Law() const {
        return Known() ? static_cast<MotionLaw>(code_) : MotionLaw::ConstVelocity;
    }
    friend constexpr bool operator==(LawCode, LawCode) = default;

  private:
    int code_ = 0;
};

// Two successive rows of the displacement table whose lifts differ by less than 0.001 mm
// bound a dwell, whatever law the later row names.
inline bool IsDwell(double lift, double previousLift) {
    return std::fabs(lift - previousLift) < 0.001;
}

// The law an interval moves by: the dwell when its ends' lifts are one, else the law its
// end names.
inline const LawInfo& IntervalLaw(LawCode law, double lift, double previousLift) {
    return IsDwell(lift, previousLift) ? kDwell : Describe(law.Law());
}
