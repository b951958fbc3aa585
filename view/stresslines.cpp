// The contact stress's summary lines: the largest stress, the safety factor and the ranges
// over the allowable, the contact's half-width and the materials; or why none is computed.
#include "view/stresslines.h"

#include "base/cnumbers.h"
#include "model/stress.h"
#include "platform/translation.h"

#include <QWidget>

namespace {

using platform::Format;
using platform::Tr;

} // namespace

// Infinity is caught before the number is formatted, so it keeps its unit like any other stress.
std::string MpaText(double v) {
    if (IsInfinite(v)) return "∞ MPa";
    return cnum::General(v, 4) + " MPa";
}

std::string MaterialName(const Material& m) {
    // The key alone decides: a material whose key matches no row falls through to its three
    // numbers.
    for (const MaterialRow& row : MaterialTable())
        if (m.key == row.key) return Tr("Material", row.nameJa);
    return Format(
        Tr("Stress", "ユーザー定義 (E %1 GPa、ν %2、許容 %3 MPa)"),
        {cnum::General(m.eGPa, 4), cnum::General(m.nu, 3), cnum::General(m.allowableMPa, 4)});
}

// Each status but Computed gives a single line saying why there are no figures. The flag beside a
// text is true for a damaged block and for stress over the allowable.
std::vector<CheckLine> StressSummary(const StressReport& s) {
    switch (s.status) {
    case StressStatus::KnifeEdge:
        return {{Tr("Stress", "接触応力: ナイフエッジでは計算しません (接触幅 0、理論上は無限大)"),
                 false}};
    case StressStatus::NoDynamics:
        return {
            {Tr("Stress", "接触応力: 接触力が必要です (動力学設定で従動節の動力学を設定)"), false}};
    case StressStatus::DamagedBlock:
        return {{Tr("Stress", "ファイルの [Stress] が壊れています: 接触応力は未設定"), true}};
    // Only this case goes on past the switch, so the figures below are read from a computed report
    // alone.
    case StressStatus::Computed:
        break;
    }
    std::vector<CheckLine> lines;
    // Taken from the ranges, not from the largest stress, so the first two lines carry the same
    // flag.
    const bool over = !s.over.empty();
    // Two decimals: a factor of 1.5 shows as 1.50.
    const std::string safety =
        IsInfinite(s.safetyFactor) ? std::string("∞") : cnum::Fixed(s.safetyFactor, 2);
    lines.push_back(
        {Format(
             s.pointContact ? Tr("Stress", "接触応力 (点接触) 最大 %1、許容 %2、安全率 %3")
                            : Tr("Stress", "接触応力 (線接触) 最大 %1、許容 %2、安全率 %3"),
             {CheckAtText(s.maxStress, MpaText(s.maxStress.value)), MpaText(s.allowable), safety}),
         over});
    lines.push_back(
        over ? CheckLine{Format(Tr("Stress", "許容応力を超える %1"), {CheckRangesText(s.over)}),
                         true}
             : CheckLine{Tr("Stress", "許容応力を超える範囲なし"), false});
    lines.push_back(
        {Format(Tr("Stress", "接触部の半幅 最大 %1"),
                {CheckAtText(s.maxHalfWidth, cnum::Fixed(s.maxHalfWidth.value, 3) + " mm")}),
         false});
    // Line contact shows no crown, whatever radius the inputs hold.
    const std::string crown =
        s.pointContact ? cnum::General(s.inputs.CrownRadius, 6) + " mm" : Tr("Stress", "なし");
    lines.push_back({Format(Tr("Stress", "カム %1、従動節 %2、面幅 %3、クラウン半径 %4"),
                            {MaterialName(s.cam), MaterialName(s.roller),
                             cnum::General(s.inputs.FaceWidth, 6) + " mm", crown}),
                     false});
    return lines;
}

// Shares its formatting helpers with StressSummary, so the allowable and the ranges read alike in
// both places.
std::string StressStatusText(const finding::ContactStress& f) {
    return Format(Tr("Stress", "接触応力が許容 %1 を超える %2"),
                  {MpaText(f.allowable), CheckRangesText(f.ranges)});
}
