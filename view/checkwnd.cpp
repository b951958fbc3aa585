// The design-check window and the texts of the report: summary lines, the two tables and the
// status bar's message, with a unit on every number.
#include "view/checkwnd.h"

#include "base/cnumbers.h"
#include "base/units.h"
#include "doc/lobrixdoc.h"
#include "model/liftunits.h"
#include "model/lobrix.h"
#include "platform/qtstring.h"
#include "platform/translation.h"
#include "view/liftcurvedlg.h"
#include "view/motiondesigndlg.h"
#include "view/stresslines.h"

#include <QAction>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <variant>

namespace {

using platform::Format;
using platform::Tr;

using platform::ToQ;

// One decimal place, so angles less than about 0.1° apart can print alike; StepDeg is for
// intervals that short.
std::string Deg(double angle) {
    return cnum::Fixed(angle, 1) + "°";
}

// Two decimals by default. The lift-step findings ask for three, since a step of 0.004 mm would
// otherwise read as 0.00 mm.
std::string Mm(double length, int decimals = 2) {
    return cnum::Fixed(length, decimals) + " mm";
}

// Ranges {10, 20} and {45, 45} give "10.0°–20.0°, 45.0°". The ends are compared before rounding,
// so 10.01 to 10.04 still prints as two equal angles. No ranges give an empty string, so callers
// choose their wording before they call.
std::string Ranges(const std::vector<AngleRange>& ranges) {
    std::string text;
    for (const AngleRange& r : ranges) {
        if (!text.empty()) text += ", ";
        text += r.from == r.to ? Deg(r.from) : Deg(r.from) + "–" + Deg(r.to);
    }
    return text;
}

// Four significant digits; markers as infinity.
std::string Value(double v) {
    // The marker has to be tested before the number is formatted. Refresh looks for this "∞" sign
    // in the finished text to colour a cell, so a change of the sign must be made there too.
    if (IsInfinite(v)) return v > 0 ? "∞" : "-∞";
    return cnum::General(v, 4);
}

// The value arrives already formatted because its unit and precision differ by caller: "12.34 mm"
// at 45 gives "12.34 mm (45.0°)".
std::string At(const AngleValue& v, const std::string& value) {
    return value + " (" + Deg(v.at) + ")";
}

std::string Int(int n) {
    std::string text;
    cnum::AppendInt(text, n);
    return text;
}

// Findings count table rows from 0 and the user counts from 1, so row 0 is shown as 1.
std::string Row(int row) {
    return Format(Tr("Check", "表の %1 行目"), {Int(row + 1)});
}

// The angles of an interval too short to move over, with the three decimals that tell its
// ends apart.
std::string StepDeg(double angle) {
    return cnum::Fixed(angle, 3) + "°";
}

// A finding's summary line; empty where the report's own values have summary lines (the
// undercut, the pressure angle, the jump, the empty table).
struct FindingText {
    std::string operator()(const finding::LiftStep& f) const {
        // The step is placed at the interval's end, f.to. 0.001 rad is about 0.057°, so an
        // interval from 90.00° to 90.04° would show two equal ends with one decimal; hence StepDeg
        // for these angles.
        return Format(Tr("Check",
                         "リフトの段差 %1 (%2): 区間 %3–%4 は 0.001 rad より短く、停留として"
                         "計算されます (%5)"),
                      {Mm(f.step, 3), StepDeg(f.to), StepDeg(f.from), StepDeg(f.to), Row(f.row)});
    }
    std::string operator()(const finding::TurnEndStep& f) const {
        // The height of the step is a size, whichever side is higher: 0.200 mm at 360° and 0.500
        // mm at 0° give 0.300 mm.
        return Format(
            Tr("Check", "リフトの段差: 360° で %1、0° で %2 (輪郭に %3 の段)"),
            {Mm(f.liftAt360, 3), Mm(f.liftAt0, 3), Mm(std::fabs(f.liftAt360 - f.liftAt0), 3)});
    }
    std::string operator()(const finding::Unsorted& f) const {
        return Format(Tr("Check", "角度が増えていません: %1 %2 (前の点 %3)"),
                      {Row(f.row), Deg(f.angle), Deg(f.before)});
    }
    std::string operator()(const finding::UnknownLaw& f) const {
        return Format(Tr("Check", "不明な曲線コード %1: %2 (等速度として計算)"),
                      {Int(f.law), Row(f.row)});
    }
    std::string operator()(const finding::NoContour& f) const {
        return Format(Tr("Check", "オフセット |c| %1 が Rg + Rr %2 以上: 輪郭がありません"),
                      {Mm(f.offset), Mm(f.reach)});
    }
    std::string operator()(const finding::ShortDwell& f) const {
        return Format(Tr("Check", "停留 %1–%2 が計算ステップ %3 より短い (%4)"),
                      {Deg(f.from), Deg(f.to), Deg(f.step), Row(f.row)});
    }
    std::string operator()(const finding::DynamicsBlock&) const {
        return Tr("Check", "ファイルの [Dynamics] が壊れています: 動力学は未設定");
    }
    std::string operator()(const finding::FollowerBlock&) const {
        return Tr("Check", "ファイルの [Follower] が使えません: 直動従節として開きました");
    }
    std::string operator()(const finding::MotionBlock& f) const {
        // A damaged block has no readable definition to explain, so only the row is named.
        // Otherwise the definition was refused for a reason, and the motion design dialog's own
        // wording gives it.
        if (f.damaged)
            return Format(Tr("Check", "ファイルの [Motion] が壊れているか定義がありません: %1 "
                                      "(3-4-5次多項式として計算)"),
                          {Row(f.row)});
        return Format(Tr("Check", "曲線の定義が使えません: %1: %2 (3-4-5次多項式として計算)"),
                      {Row(f.row), CMotionDesignDlg::ProblemText(f.problem)});
    }
    // std::visit needs an overload for each kind of finding, so one without a line here returns an
    // empty string and CheckSummary drops it. A new kind of finding needs an overload in both
    // visitors.
    std::string operator()(const finding::Undercut&) const { return {}; }
    std::string operator()(const finding::PressureAngle&) const { return {}; }
    std::string operator()(const finding::Jump&) const { return {}; }
    // Refresh puts the empty-table line at the top itself, so a text here would show it twice.
    std::string operator()(const finding::NoTable&) const { return {}; }
    // StressSummary supplies the stress lines, which CheckSummary adds just ahead of the findings.
    std::string operator()(const finding::ContactStress&) const { return {}; }
};

// A finding's part of the status bar's message; the undercut, the pressure angle and the
// jump come from the report's ranges first.
struct FindingStatus {
    std::string operator()(const finding::LiftStep& f) const {
        return Format(Tr("Check", "リフトの段差 %1 (%2)"), {Mm(f.step, 3), StepDeg(f.to)});
    }
    // The status bar repeats the summary's sentence, so the two cannot drift apart.
    std::string operator()(const finding::NoContour& f) const { return FindingText{}(f); }
    std::string operator()(const finding::Undercut&) const { return {}; }
    std::string operator()(const finding::PressureAngle&) const { return {}; }
    // The findings that return nothing from here on, the jump aside, are left to the check window
    // and do not reach the status bar.
    std::string operator()(const finding::TurnEndStep&) const { return {}; }
    std::string operator()(const finding::Unsorted&) const { return {}; }
    std::string operator()(const finding::UnknownLaw&) const { return {}; }
    std::string operator()(const finding::ShortDwell&) const { return {}; }
    std::string operator()(const finding::Jump&) const { return {}; }
    std::string operator()(const finding::DynamicsBlock&) const { return {}; }
    std::string operator()(const finding::NoTable&) const { return {}; }
    std::string operator()(const finding::ContactStress& f) const { return StressStatusText(f); }
    std::string operator()(const finding::FollowerBlock&) const { return {}; }
    std::string operator()(const finding::MotionBlock&) const { return {}; }
};

// The highest derivative continuous across a table point, as "C2"; "—" where the lift steps.
std::string ContinuityText(int continuity) {
    return continuity < 0 ? std::string("—") : "C" + std::to_string(continuity);
}

// Lists the joints with one kind of jump. With velocity true these are the joints marked infinite;
// with false, those with a finite, nonzero acceleration jump. A joint whose velocity jumps is
// therefore not named again in the acceleration line. The test against 0.0 is exact, with no
// tolerance.
std::string JointAngles(const CheckReport& r, bool velocity) {
    std::string text;
    for (const JointCheck& j : r.joints) {
        const bool jumps = velocity ? j.infinite : !j.infinite && j.accelerationJump != 0.0;
        if (!jumps) continue;
        if (!text.empty()) text += ", ";
        text += Deg(j.at);
    }
    return text;
}

QTableWidgetItem* Cell(const std::string& text, bool problem = false) {
    auto* item = new QTableWidgetItem(ToQ(text));
    // The flags leave out editing but keep selection, which TableText depends on. The item belongs
    // to nobody until setItem hands it to a table.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (problem) item->setForeground(QColor(0xC0, 0x26, 0x2D));
    return item;
}

// The selected cells' bounding block, or the whole table when nothing is selected, as
// tab-separated lines under the columns' headers (one line each), for a spreadsheet.
QString TableText(const QTableWidget& table) {
    // With nothing selected the block is the whole table. A table without rows has bottom = -1, so
    // only the header line is copied.
    int top = 0, left = 0, bottom = table.rowCount() - 1, right = table.columnCount() - 1;
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    if (!ranges.isEmpty()) {
        // These starting bounds are inverted so that the first range replaces all four. Rows 1–2
        // of columns 0–1 together with row 4 of column 3 give the block of rows 1–4 and columns
        // 0–3.
        top = table.rowCount();
        left = table.columnCount();
        bottom = right = -1;
        for (const QTableWidgetSelectionRange& r : ranges) {
            top = std::min(top, r.topRow());
            left = std::min(left, r.leftColumn());
            bottom = std::max(bottom, r.bottomRow());
            right = std::max(right, r.rightColumn());
        }
    }
    QStringList lines;
    QStringList cells;
    for (int c = left; c <= right; ++c) {
        const QTableWidgetItem* head = table.horizontalHeaderItem(c);
        // SetHeaders broke the header into two lines; the break must become a space again or it
        // would split the copied header row.
        cells << (head != nullptr ? head->text().replace('\n', ' ') : QString());
    }
    lines << cells.join('\t');
    for (int r = top; r <= bottom; ++r) {
        cells.clear();
        for (int c = left; c <= right; ++c) {
            const QTableWidgetItem* item = table.item(r, c);
            // A cell inside the block but outside the selection is copied as an empty field, which
            // keeps the later cells under their own headers.
            cells << (item != nullptr && (ranges.isEmpty() || item->isSelected()) ? item->text()
                                                                                  : QString());
        }
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

// Headers "name (unit)" in two lines, so that a header is no wider than its numbers.
// Each header's unit "(...)" on a line of its own.
void SetHeaders(QTableWidget* table, const QStringList& headers) {
    QStringList twoLines;
    for (const QString& h : headers) {
        QString text = h;
        // The last " (" is taken, so parentheses earlier in a name stay where they are. "リフト (mm)"
        // breaks before "(mm)"; a header without a unit gives -1 and is left as it is.
        const qsizetype unit = text.lastIndexOf(" (");
        if (unit > 0) text.replace(unit, 1, '\n');
        twoLines << text;
    }
    table->setHorizontalHeaderLabels(twoLines);
}

// The column count is fixed here by the number of headers. SetHeaders later changes only the
// labels, so each header list must have the same length for every follower kind, as they do now:
// nine for segments and five for joints.
QTableWidget* MakeTable(const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    SetHeaders(table, headers);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // Ctrl+C (and the context menu) copies the selection as text, not only the current cell.
    auto* copy = new QAction(ToQ(Tr("Check", "コピー(&C)")), table);
    copy->setShortcut(QKeySequence::Copy);
    // Both tables in the window carry this shortcut. Limiting it to the focused widget keeps
    // Ctrl+C from being ambiguous between them, in which case Qt would run neither action.
    copy->setShortcutContext(Qt::WidgetShortcut);
    // The table is also the connection's context object, so the connection ends with the table and
    // the captured pointer is not used after that.
    QObject::connect(copy, &QAction::triggered, table,
                     [table] { QGuiApplication::clipboard()->setText(TableText(*table)); });
    table->addAction(copy);
    table->setContextMenuPolicy(Qt::ActionsContextMenu);
    return table;
}

// The tables' headers in the units of the design's follower (an arm's swing in degrees).
QStringList SegmentHeaders(FollowerKind kind) {
    const ShownLiftUnits u = ShownUnitsOf(kind);
    const auto in = [](const char* name, const char* unit) {
        return ToQ(std::string(name) + " (" + unit + ")");
    };
    const bool arm = IsOscillating(kind);
    // The columns stand in the order of the cells array in Refresh, first the peaks per degree and
    // then per second; moving or adding one means changing both places.
    return {ToQ(Tr("Check", "区間")),
            ToQ(Tr("Check", "曲線")),
            ToQ(arm ? Tr("Check", "揺動角 (°)") : Tr("Check", "リフト (mm)")),
            in("|v|", u.velocity),
            in("|a|", u.acceleration),
            in("|j|", u.jerk),
            in("|v|", u.velocityPerSec),
            in("|a|", u.accelerationPerSec),
            in("|j|", u.jerkPerSec)};
}

// The five columns match the setItem calls for the joints in Refresh, by index.
QStringList JointHeaders(FollowerKind kind) {
    if (IsOscillating(kind))
        return {ToQ(Tr("Check", "角度")), ToQ(Tr("Check", "速度の跳び (deg/deg)")),
                ToQ(Tr("Check", "加速度の跳び (deg/deg²)")), ToQ(Tr("Check", "揺動角の跳び (°)")),
                ToQ(Tr("Check", "連続性"))};
    return {ToQ(Tr("Check", "角度")), ToQ(Tr("Check", "速度の跳び (mm/°)")),
            ToQ(Tr("Check", "加速度の跳び (mm/°²)")), ToQ(Tr("Check", "リフトの跳び (mm)")),
            ToQ(Tr("Check", "連続性"))};
}

} // namespace

// Gives code outside this file the same range format as the report's own lines.
std::string CheckRangesText(const std::vector<AngleRange>& ranges) {
    return Ranges(ranges);
}

std::string CheckAtText(const AngleValue& v, const std::string& value) {
    return At(v, value);
}

// Turns the report into lines, each with a flag that says whether it is a problem; Refresh counts
// and colours by that flag. A value the report does not hold gives no line, rather than a zero.
// The order is geometry, joints, dynamics, stress, then the findings. The design itself is read
// only for its roller radius.
std::vector<CheckLine> CheckSummary(const CheckReport& r, const CLobrix& cam) {
    std::vector<CheckLine> lines;
    const bool flat = IsFlatFace(r.follower);
    const std::string limit = "±" + cnum::General(r.pressureLimit, 4) + "°";

    // Both extremes are needed for the sentence. For a flat face they are formatted but not shown,
    // while the problem flag still follows the ranges over the limit.
    if (r.pressureMax && r.pressureMin) {
        const std::string most = At(*r.pressureMax, Deg(r.pressureMax->value));
        const std::string least = At(*r.pressureMin, Deg(r.pressureMin->value));
        std::string text;
        if (flat)
            text = Tr("Check", "圧力角 0° (平面従動節)");
        else if (r.pressureExceeded.empty())
            text =
                Format(Tr("Check", "圧力角 最大 %1、最小 %2: 上限 %3 以内"), {most, least, limit});
        else
            text = Format(Tr("Check", "圧力角 最大 %1、最小 %2: 上限 %3 を超える %4"),
                          {most, least, limit, Ranges(r.pressureExceeded)});
        lines.push_back({text, !r.pressureExceeded.empty()});
    }
    // Without a contour neither this line nor the concave-part line is written, since "none" would
    // then describe a curve that does not exist.
    if (r.hasContour) {
        // A flat face cannot undercut: its contour shows the fault as cusps.
        if (r.undercut.empty())
            lines.push_back({flat      ? Tr("Check", "アンダーカット (尖り) なし")
                             : r.knife ? Tr("Check", "アンダーカット なし (ナイフエッジ)")
                                       : Tr("Check", "アンダーカット なし"),
                             false});
        else
            lines.push_back({Format(flat ? Tr("Check", "アンダーカット (尖り) %1")
                                         : Tr("Check", "アンダーカット %1"),
                                    {Ranges(r.undercut)}),
                             true});
    }
    // A roller cannot follow a convex pitch curve tighter than itself: 8 mm of curvature with Rr =
    // 10 mm is a problem. A knife edge has no roller to compare, so its line is never flagged.
    if (r.pitchRadiusMin)
        lines.push_back({Format(Tr("Check", "ピッチ曲線の最小曲率半径 (凸) %1"),
                                {At(*r.pitchRadiusMin, Mm(r.pitchRadiusMin->value))}),
                         !r.knife && r.pitchRadiusMin->value < cam.Rr});
    if (r.contourRadiusMin) {
        // An infinite radius is written by Value as "∞ mm"; a finite one gets the usual two
        // decimals.
        const std::string value = IsInfinite(r.contourRadiusMin->value)
                                      ? Value(r.contourRadiusMin->value) + " mm"
                                      : Mm(r.contourRadiusMin->value);
        // The negated comparison flags zero, which is a cusp, as well as negative radii, and would
        // also flag a value that is not a number.
        lines.push_back({Format(flat ? Tr("Check", "輪郭の最小曲率半径 %1")
                                     : Tr("Check", "輪郭の最小曲率半径 (凸部) %1"),
                                {At(*r.contourRadiusMin, value)}),
                         !(r.contourRadiusMin->value > 0)});
    }
    // The smallest concave radius caps the cutter: with 12 mm here, a cutter of 15 mm radius
    // cannot reach into the hollow.
    if (!flat && r.hasContour) {
        if (r.concaveRadiusMin)
            lines.push_back({Format(Tr("Check", "凹部の最小曲率半径 %1 (フライス半径の上限)"),
                                    {At(*r.concaveRadiusMin, Mm(r.concaveRadiusMin->value))}),
                             false});
        else
            lines.push_back({Tr("Check", "凹部なし"), false});
    }
    // The ends are signed positions and the width is their difference: from -4 mm to 9 mm needs 13
    // mm.
    if (r.faceWidth)
        lines.push_back({Format(Tr("Check", "必要な面幅: y′ %1 〜 %2 (幅 %3)"),
                                {Mm(r.faceWidth->min), Mm(r.faceWidth->max),
                                 Mm(r.faceWidth->max - r.faceWidth->min)}),
                         false});
    // With no joints to examine nothing is claimed. Otherwise both lines appear, each either
    // naming its angles or saying there are none.
    if (!r.joints.empty()) {
        const std::string v = JointAngles(r, true), a = JointAngles(r, false);
        lines.push_back(
            v.empty() ? CheckLine{Tr("Check", "速度の跳びなし"), false}
                      : CheckLine{Format(Tr("Check", "速度の跳び (加速度 ∞) %1"), {v}), true});
        lines.push_back(
            a.empty() ? CheckLine{Tr("Check", "加速度の跳びなし"), false}
                      : CheckLine{Format(Tr("Check", "加速度の跳び (躍度 ∞) %1"), {a}), true});
    }
    if (r.dynamics) {
        const DynamicsReport& d = *r.dynamics;
        // The sign of the speed is dropped, as only its size is shown. 360 degrees per second is
        // 60 rpm.
        const double rpm = RpmFromDegPerSec(std::fabs(r.speed));
        // Taken from the warnings, not from d.jump. It flags the jump speed and the preload, which
        // are plain information while the follower stays in contact.
        const bool jumps = r.Has(CheckCode::Jump);
        lines.push_back(
            {Format(Tr("Check", "固有振動数 %1 Hz"), {cnum::Fixed(d.naturalFrequency, 2)}), false});
        // A contact force of exactly zero already counts as a problem, as the follower is then no
        // longer pressed on the cam.
        lines.push_back({Format(Tr("Check", "最小接触力 %1"),
                                {At(d.minContactForce, Value(d.minContactForce.value) + " N")}),
                         !(d.minContactForce.value > 0)});
        lines.push_back(
            d.jump.empty()
                ? CheckLine{Format(Tr("Check", "跳躍なし (%1 rpm)"), {cnum::General(rpm, 4)}),
                            false}
                : CheckLine{Format(Tr("Check", "跳躍 (接触力 ≦ 0) %1"), {Ranges(d.jump)}), true});
        // No value means that the follower leaves the cam at no speed, which is a result and gets
        // its own wording.
        lines.push_back({d.jumpSpeedRpm ? Format(Tr("Check", "跳躍回転数 %1 rpm"),
                                                 {cnum::Fixed(*d.jumpSpeedRpm, 1)})
                                        : Tr("Check", "跳躍回転数 なし (どの回転数でも離れない)"),
                         jumps});
        lines.push_back(
            {Format(Tr("Check", "最大トルク %1、平均 %2 N·m"),
                    {At(d.maxTorque, Value(d.maxTorque.value) + " N·m"), Value(d.meanTorque)}),
             false});
        lines.push_back(
            {Format(Tr("Check", "必要な初期荷重 (安全率 1.5) %1 N"), {Value(d.preloadNeeded)}),
             jumps});
    }
    if (r.stress) {
        const std::vector<CheckLine> stress = StressSummary(*r.stress);
        lines.insert(lines.end(), stress.begin(), stress.end());
    }
    // Findings come last. Whatever text FindingText returns is a problem; the empty ones were
    // covered by the lines above or are added by Refresh.
    for (const CheckWarning& w : r.warnings) {
        const std::string text = std::visit(FindingText{}, w);
        if (!text.empty()) lines.push_back({text, true});
    }
    return lines;
}

// Builds one line for the status bar: first the undercut, pressure-angle and jump ranges from the
// report, then the findings that FindingStatus words. With nothing to tell the result is empty,
// and it is for the caller to decide what to show then.
std::string CheckStatusText(const CheckReport& r) {
    std::vector<std::string> parts;
    if (!r.undercut.empty())
        parts.push_back(Format(Tr("Check", "アンダーカット %1"), {Ranges(r.undercut)}));
    if (!r.pressureExceeded.empty())
        parts.push_back(Format(Tr("Check", "圧力角が上限 ±%1° を超える %2"),
                               {cnum::General(r.pressureLimit, 4), Ranges(r.pressureExceeded)}));
    // The dynamics are optional, so their presence must be tested before their jump ranges are
    // read.
    if (r.dynamics && !r.dynamics->jump.empty())
        parts.push_back(Format(Tr("Check", "跳躍 %1"), {Ranges(r.dynamics->jump)}));
    for (const CheckWarning& w : r.warnings) {
        std::string part = std::visit(FindingStatus{}, w);
        if (!part.empty()) parts.push_back(std::move(part));
    }
    // The status bar's separator between findings: a full-width space in Japanese.
    const std::string separator = Tr("Check", "　");
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

CCheckWnd::CCheckWnd(QWidget* owner) {
    // The window is a child of the owner but, with Qt::Window, a separate top-level window. The
    // owner may delete it before this object goes, which is why other methods test window_ for
    // null.
    window_ = new QWidget(owner, Qt::Window);
    window_->setObjectName("designCheckWindow");
    window_->setWindowTitle(ToQ(Tr("Window", Title)));
    auto* layout = new QVBoxLayout(window_);

    auto* limitRow = new QHBoxLayout;
    auto* limitLabel = new QLabel(ToQ(Tr("Check", "圧力角の上限(&L):")), window_);
    limit_ = new QDoubleSpinBox(window_);
    limit_->setObjectName("pressureLimit");
    // setValue clamps to this range too, so Refresh would show a limit outside it as the nearer
    // end.
    limit_->setRange(0.5, 89.5);
    limit_->setDecimals(1);
    limit_->setSingleStep(0.5);
    limit_->setSuffix(ToQ("°"));
    limit_->setKeyboardTracking(false); // a typed limit counts once it is complete
    limitLabel->setBuddy(limit_);
    limitRow->addWidget(limitLabel);
    limitRow->addWidget(limit_);
    limitRow->addStretch(1);
    layout->addLayout(limitRow);
    // The signal also fires when code changes the value, so Refresh has to block it while it sets
    // the limit.
    QObject::connect(limit_, &QDoubleSpinBox::valueChanged, window_,
                     [this](double v) { OnLimitEdited(v); });

    // Left empty here; Refresh fills it with one label per summary line.
    summary_ = new QVBoxLayout;
    summary_->setSpacing(2);
    layout->addLayout(summary_);

    segmentsHeading_ = new QLabel(ToQ(Tr("Check", "区間ごとの最大値")), window_);
    layout->addWidget(segmentsHeading_);
    // The roller's headers only set the number of columns and a first labelling; Refresh relabels
    // them for the design's follower.
    segments_ = MakeTable(SegmentHeaders(FollowerKind::RollerOrKnife), window_);
    segments_->setObjectName("segments");
    layout->addWidget(segments_, 3);

    layout->addWidget(
        new QLabel(ToQ(Tr("Check", "表の点ごとの跳び (右側の値 − 左側の値)")), window_));
    joints_ = MakeTable(JointHeaders(FollowerKind::RollerOrKnife), window_);
    joints_->setObjectName("joints");
    layout->addWidget(joints_, 2);
}

CCheckWnd::~CCheckWnd() {
    // If the owner has already deleted the window, this is null and the delete does nothing.
    delete window_.data();
}

void CCheckWnd::SetDocument(CLobrixDoc* doc) {
    // Null is accepted: Refresh then empties the window and stops.
    document_ = doc;
    Refresh();
}

void CCheckWnd::Show() {
    if (window_ == nullptr) return;
    // Showing alone would leave a window that is already open behind others, so it is raised as
    // well.
    window_->show();
    window_->raise();
}

void CCheckWnd::Hide() {
    if (window_ != nullptr) window_->hide();
}

bool CCheckWnd::IsVisible() const {
    return window_ != nullptr && window_->isVisible();
}

// Computes the width at which the segment table needs no horizontal scrolling. Columns of 600
// pixels in all, a frame of 1, a scroll bar of 14 and margins of 9 give 600 + 2 + 14 + 18 = 634.
// Without a window it is 0.
int CCheckWnd::FittingWidth() const {
    if (window_ == nullptr) return 0;
    // Style and font have to be applied before anything is measured, as the window may not have
    // been shown yet.
    window_->ensurePolished();
    // What ResizeToContents gives each column; the stretched last one keeps at least the
    // header's default size.
    const QHeaderView* header = segments_->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c) {
        // QTableView makes its sizeHintForColumn protected; the cast reaches the public one of the
        // base class, which still calls the table's version. The header's hint takes over when the
        // cells are narrower or there are none.
        int width = std::max(static_cast<const QAbstractItemView*>(segments_)->sizeHintForColumn(c),
                             header->sectionSizeHint(c));
        if (c == header->count() - 1) width = std::max(width, header->defaultSectionSize());
        columns += width;
    }
    // Room for the vertical scroll bar whether a long table shows it or not.
    const int table =
        columns + 2 * segments_->frameWidth() + segments_->verticalScrollBar()->sizeHint().width();
    const QMargins margins = window_->layout()->contentsMargins();
    return table + margins.left() + margins.right();
}

// A limit the document does not take ends here, with no redraw and no notice. After an accepted
// one the window is brought up to date first, and then the callback runs if one was set.
void CCheckWnd::OnLimitEdited(double degrees) {
    if (document_ == nullptr || !document_->SetPressureLimit(degrees)) return;
    Refresh();
    if (limitChanged_) limitChanged_();
}

// Rebuilds the whole window from the document's stored report. It runs no check itself, so the
// report must be current before this is called.
void CCheckWnd::Refresh() {
    if (window_ == nullptr) return;
    // takeAt hands over the layout item but not its label, which is a child of the window; both
    // must be deleted or old labels would stay on screen.
    while (QLayoutItem* item = summary_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Clearing comes before the test for a document, so that a window without one keeps no rows of
    // the last design.
    segments_->setRowCount(0);
    joints_->setRowCount(0);
    if (document_ == nullptr) return;
    const CheckReport& r = document_->DesignCheck;
    const CLobrix& cam = document_->Lobrix;
    {
        // Without the blocker, setting the value would count as a user's edit and call
        // OnLimitEdited, which can call Refresh again. The braces end the blocking straight after.
        const QSignalBlocker quiet(limit_);
        limit_->setValue(document_->CheckLimits.PressureLimit);
    }

    std::vector<CheckLine> lines = CheckSummary(r, cam);
    if (r.Has(CheckCode::NoTable))
        lines.insert(lines.begin(), {Tr("Check", "変位曲線データがありません。"), true});
    // Counted before the heading is inserted, because the heading carries a problem flag too and
    // would count itself: two flagged lines must give "問題 2 件".
    int problems = 0;
    for (const CheckLine& l : lines)
        problems += l.problem ? 1 : 0;
    const std::string head = problems == 0 ? Tr("Check", "問題はありません")
                                           : Format(Tr("Check", "問題 %1 件"), {Int(problems)});
    lines.insert(lines.begin(), {head, problems > 0});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(ToQ((i == 0 ? "" : "● ") + lines[i].text), window_);
        label->setObjectName("summaryLine");
        label->setProperty("problem", lines[i].problem);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true); // long range lists stay inside a narrow window
        label->setStyleSheet(lines[i].problem ? "color: #c0262d;" : "color: #1b7a2e;");
        if (i == 0) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
        }
        summary_->addWidget(label);
    }

    // The units depend on the follower, so the headers are set again at each refresh in case the
    // design has changed between translating and oscillating.
    SetHeaders(segments_, SegmentHeaders(cam.Follower));
    SetHeaders(joints_, JointHeaders(cam.Follower));
    segments_->setRowCount(static_cast<int>(r.segments.size()));
    for (int i = 0; i < static_cast<int>(r.segments.size()); ++i) {
        const SegmentCheck& s = r.segments[static_cast<std::size_t>(i)];
        // An interval without a change of lift is named a dwell, whatever curve code its row
        // holds.
        const std::string law = IsDwell(s.liftTo, s.liftFrom) ? CLiftCurveDlg::DwellName()
                                                              : CLiftCurveDlg::CurveName(s.law);
        // The lift changes, but over an interval too short to move in. Its ends get three decimals
        // so that they can be told apart.
        const bool step = !IsDwell(s.liftTo, s.liftFrom) &&
                          TooShortToMove({s.from, s.liftFrom, s.law}, {s.to, s.liftTo, s.law});
        const std::string cells[] = {step ? StepDeg(s.from) + "–" + StepDeg(s.to)
                                          : Deg(s.from) + "–" + Deg(s.to),
                                     law,
                                     cnum::Fixed(s.liftFrom, 3) + " → " + cnum::Fixed(s.liftTo, 3),
                                     Value(s.peakVelocity),
                                     Value(s.peakAcceleration),
                                     Value(s.peakJerk),
                                     Value(s.peakVelocityPerSec),
                                     Value(s.peakAccelerationPerSec),
                                     Value(s.peakJerkPerSec)};
        // Only the peak columns, from index 3 on, can be marked, and they are marked when Value
        // wrote an infinity of either sign.
        for (int c = 0; c < static_cast<int>(std::size(cells)); ++c)
            segments_->setItem(i, c,
                               Cell(cells[c], c >= 3 && cells[c].find("∞") != std::string::npos));
    }
    // The per-second columns hold for this speed alone, so the heading names it, without its sign.
    segmentsHeading_->setText(
        ToQ(Format(Tr("Check", "区間ごとの最大値 (毎秒の値は %1 rpm で)"),
                   {cnum::General(RpmFromDegPerSec(std::fabs(r.speed)), 4)})));

    joints_->setRowCount(static_cast<int>(r.joints.size()));
    for (int i = 0; i < static_cast<int>(r.joints.size()); ++i) {
        const JointCheck& j = r.joints[static_cast<std::size_t>(i)];
        // A velocity jump means infinite acceleration, so it marks the acceleration cell too. The
        // angle cell is marked for a jump of any kind, which lets the row be found from its first
        // column.
        const bool jumps = j.infinite || j.accelerationJump != 0.0;
        const bool steps = j.liftJump != 0.0;
        joints_->setItem(i, 0, Cell(Deg(j.at), jumps || steps));
        joints_->setItem(i, 1, Cell(Value(j.velocityJump), j.infinite));
        joints_->setItem(i, 2, Cell(Value(j.accelerationJump), jumps));
        joints_->setItem(i, 3, Cell(Value(j.liftJump), steps));
        // C2 is the lowest continuity that passes: C0, C1 and a stepped lift are marked.
        joints_->setItem(i, 4, Cell(ContinuityText(j.continuity), j.continuity < 2));
    }
}
