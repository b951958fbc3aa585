// The sizing of an oscillating follower's cam, which has no closed form: its trial sizes are
// judged on the samples of a 0.1 degree grid. Internal to model/sizing.cpp.
#pragma once

#include "model/lobrix.h"
#include "model/sizing.h"

#include <cmath>
#include <optional>
#include <vector>

namespace sizing_detail {

struct Sample {
    double y, v, a; // mm (an arm: degrees of swing), per radian
    bool corner;    // a velocity step: no pressure angle of its own
};
// The turn on a grid (degrees), every table point with its one-sided limits.
std::vector<Sample> SampleTurn(const CLobrix& cam, double grid);

inline bool Convex(double r) {
    return r > 0 || (r == 0 && !std::signbit(r));
}
inline bool Concave(double r) {
    return r < 0 || (r == 0 && std::signbit(r));
}

// The trial sizes of one arm design on its samples; the pivot distance is the trial's.
class ArmTrial {
  public:
    // pitchLimit: mm, the smallest convex pitch radius allowed (0: none).
    ArmTrial(const CLobrix& cam, const SizingLimits& limits, std::vector<Sample> samples,
             double pitchLimit);
    // The smallest Rg (continuous) in the range that meets the limits on the samples; nothing
    // when none does, or none of the 0.001 mm grid would.
    std::optional<double> SmallestRg(double pivot, const SizingRange& range);
    // `value` is the chart point's parameter value, as the caller names it.
    SizingChartPoint ChartPoint(double rg, double pivot, double value);

  private:
    struct Golden {
        double x1, v1, x2, v2;
    };
    bool SetArm(double rg, double pivot);
    bool Fails(double rg, double pivot, const std::vector<Sample>& samples);
    double Violation(double rg, double pivot, const std::vector<Sample>& samples);
    Golden LeastViolation(double a, double b, double pivot, const std::vector<Sample>& samples,
                          double stop);
    std::optional<double> Search(double pivot, const SizingRange& range);

    const CLobrix& cam_;
    SizingLimits limits_;
    std::vector<Sample> samples_;
    std::vector<Sample> coarse_; // every tenth sample
    double pitchLimit_;
    CLobrix scratch_;            // the arm without its table, at the trial size
    std::optional<double> hint_; // the last smallest Rg
    bool flat_;
};

} // namespace sizing_detail
