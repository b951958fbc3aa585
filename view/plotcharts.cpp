// The lanes' charts, from the sampled curves of model/plotlanes.
#include "view/plotcharts.h"
#include "base/cnumbers.h"
#include "platform/qtfonts.h"
#include "platform/translation.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Curves in the order of a lane's table entry; none is the cursor's black.
constexpr std::array<QRgb, 8> kCurveColours = {0x1f77b4, 0xd62728, 0x2ca02c, 0x9467bd,
                                               0x8c564b, 0xff7f0e, 0x17becf, 0x7f7f7f};

// `lane` must be an element of PlotLanes() itself, not a copy, since its index is the distance of
// its address from the table's start. Lane 1, curve 2 takes colour (1 + 6) % 8 = 7. As 3 and 8
// share no factor, up to eight curves of one lane get different colours.
QColor CurveColour(const PlotLaneDef& lane, std::size_t curve) {
    const auto& lanes = PlotLanes();
    const auto index = static_cast<std::size_t>(&lane - lanes.data());
    return QColor(kCurveColours[(index + 3 * curve) % kCurveColours.size()]);
}

// The chart takes ownership of the series. The legend's markers exist only once the series is in
// the chart, so hiding them comes after addSeries.
QLineSeries* AddLine(QChart* chart, const QList<QPointF>& points, const QPen& pen,
                     const QString& name, bool inLegend) {
    auto* s = new QLineSeries;
    s->replace(points);
    s->setPen(pen);
    s->setName(name);
    chart->addSeries(s);
    if (!inLegend)
        for (QLegendMarker* m : chart->legend()->markers(s))
            m->setVisible(false);
    return s;
}

// The series and both axes must already be in the chart: attachAxis refuses an axis the chart does
// not hold.
void Attach(QChart* chart, QAbstractSeries* s, QValueAxis* x, QValueAxis* y) {
    (void)chart;
    s->attachAxis(x);
    s->attachAxis(y);
}

// Takes the extent of the finite samples and the reference lines together, so that a line beyond
// the curves still shows. NaN and infinite samples are left out, as one of them would ruin the
// scale.
Range ValueRange(const LaneChart& lc, const std::vector<PlotLine>& lines,
                 const std::optional<Range>& clip) {
    double lo = INFINITY, hi = -INFINITY;
    for (const PlotCurve& c : lc.curves)
        for (const PlotPoint& p : c.points)
            if (std::isfinite(p.v)) {
                lo = std::min(lo, p.v);
                hi = std::max(hi, p.v);
            }
    for (const PlotLine& l : lines) {
        lo = std::min(lo, l.value);
        hi = std::max(hi, l.value);
    }
    // Without a finite sample or a line, lo is still above hi, and the range becomes -1 to 1.
    if (!(lo <= hi)) lo = -1, hi = 1;
    if (clip) lo = std::max(lo, clip->min), hi = std::min(hi, clip->max);
    // A constant curve has no height to scale by: at 50 it gets 45 to 55, at 0 it gets -1 to 1.
    if (!(lo < hi)) {
        const double pad = std::max(1.0, std::fabs(lo) * 0.1);
        lo -= pad;
        hi += pad;
    }
    // The margin of 6 % at each end turns 45 to 55 into 44.4 to 55.6.
    const double pad = (hi - lo) * 0.06;
    return {lo - pad, hi + pad};
}

// A lane is short: two to four ticks at a round step (1, 2, 2.5 or 5 times a power of ten)
// that the range's ends are rounded out to.
void SetValueRange(QValueAxis& axis, Range r) {
    // Half the range is the least step allowed, which is what bounds the tick count. The range
    // must not be empty, as log10 needs a positive number. For 44.4 to 55.6, rough is 5.6 and
    // power 1; no factor up to 5 reaches it, so the step is 10 and the axis runs from 40 to 60
    // with three ticks.
    const double rough = (r.max - r.min) / 2;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = 10 * power;
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= rough) {
            step = m * power;
            break;
        }
    const double lo = std::floor(r.min / step) * step, hi = std::ceil(r.max / step) * step;
    axis.setRange(lo, hi);
    // One tick more than there are steps; lround absorbs the rounding error of the division.
    axis.setTickCount(static_cast<int>(std::lround((hi - lo) / step)) + 1);
    // Enough decimals to tell the ticks apart: step 0.5 needs one, 0.25 two, 2.5 one and 10 none.
    // The 1e-9 keeps an exact power of ten from falling to the next lower exponent through
    // rounding.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)) +
                                         (step / power == 2.5 ? 1 : 0));
    // Only %1 is replaced, so two decimals give the printf format %.2f.
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

// A round step that gives at most about a dozen ticks over `span` degrees.
double AngleStep(double span) {
    // The full 360° gives 360 / 30 = 12 and so a step of 30; a span of 0.5° gets 0.05.
    for (double s : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0, 90.0})
        if (span / s <= 12.5) return s;
    return 90.0;
}

} // namespace

std::string LaneAxisTitle(const PlotLaneDef& lane, const CLobrix& cam) {
    return platform::Tr("Plots", lane.title) + " [" + lane.unit(cam) + "]";
}

std::string CurveColumnTitle(const PlotLaneDef& lane, std::size_t curve, const CLobrix& cam) {
    // The only curve of a lane needs no name of its own in the title.
    if (lane.curves.size() == 1) return LaneAxisTitle(lane, cam);
    return platform::Tr("Plots", lane.title) + " " +
           platform::Tr("Plots", lane.curves[curve].name) + " [" + lane.unit(cam) + "]";
}

std::string ValueText(double value, const std::string& unit) {
    // NaN and infinity return here without a unit, before the digit count below, where their
    // logarithm could not be turned into an int.
    if (std::isnan(value)) return "—";
    if (IsInfinite(value)) return value > 0 ? "∞" : "−∞";
    // Five significant digits, at least one decimal and at most six.
    const double size = std::fabs(value);
    // 12.3456 has exponent 1 and gets three decimals, 12.346; 0.00123 would need seven and is held
    // at six. Zero has no logarithm and takes three.
    const int digits =
        size == 0 ? 3 : std::clamp(4 - static_cast<int>(std::floor(std::log10(size))), 1, 6);
    // Degrees follow the number directly (30.000°), other units after a space.
    const bool degrees = unit.starts_with("°");
    return cnum::Fixed(cnum::UnsignedZero(value), digits) + (degrees ? "" : " ") + unit;
}

// The order matters: axes join the chart before any series is attached, and the y range is final
// before spikes, marks and cursor use its ends. ctx.cam must not be null.
LaneChart BuildLaneChart(const PlotLaneDef& lane, const PlotContext& ctx) {
    LaneChart lc;
    lc.lane = &lane;
    auto* chart = new QChart;
    lc.chart = chart;
    chart->setBackgroundRoundness(0);
    // With its plot placed by hand (PlaceLanePlot) a chart keeps its background at the size
    // it first had: the view paints the white instead.
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(platform::UiFont(8));
    chart->legend()->setShowToolTips(false);

    lc.x = new QValueAxis;
    lc.y = new QValueAxis;
    const QFont axisFont = platform::UiFont(8);
    for (QValueAxis* a : {lc.x, lc.y}) {
        a->setLabelsFont(axisFont);
        a->setTitleFont(axisFont);
    }
    // The lane's name is its legend's first entry; the axis carries the unit.
    lc.y->setTitleText(QString::fromStdString("[" + lane.unit(*ctx.cam) + "]"));
    lc.y->setTickCount(3);
    lc.x->setTitleText(QString::fromStdString(platform::Tr("Plots", "θ [°]")));
    chart->addAxis(lc.x, Qt::AlignBottom);
    chart->addAxis(lc.y, Qt::AlignLeft);

    for (const PlotCurveDef& def : lane.curves)
        lc.curves.push_back(SampleCurve(lane, def, ctx));
    const std::vector<PlotLine> lines = lane.lines(ctx);
    const Range r = ValueRange(lc, lines, lane.clip(ctx));
    SetValueRange(*lc.y, r);
    // Read back from the axis, as SetValueRange has rounded the ends outward and spikes must reach
    // the real edge.
    const double top = lc.y->max(), bottom = lc.y->min();

    bool anyInfinite = false;
    for (std::size_t k = 0; k < lc.curves.size(); ++k) {
        const PlotCurve& c = lc.curves[k];
        QPen pen(CurveColour(lane, k), 1.5);
        const QString name = QString::fromStdString(platform::Tr("Plots", lane.curves[k].name));
        // NaN breaks the line: one series per run, the first in the legend.
        QList<QPointF> run;
        bool named = false;
        // Ends the current run. An empty run adds nothing, so several NaNs in a row, or one at the
        // start, leave no empty series behind.
        auto flush = [&] {
            if (run.isEmpty()) return;
            Attach(chart, AddLine(chart, run, pen, name, !named), lc.x, lc.y);
            named = true;
            run.clear();
        };
        for (const PlotPoint& p : c.points) {
            if (std::isnan(p.v))
                flush();
            else
                run.append({p.t, p.v});
        }
        // The last run has no NaN after it to end it.
        flush();
        // An infinite value: a spike from 0 to the plot's edge, a triangle at its end.
        for (const PlotMark& m : c.infinite) {
            const double edge = m.sign > 0 ? top : bottom;
            QPen spike(CurveColour(lane, k), 1.0, Qt::DashLine);
            // When 0 lies off the axis the spike starts at the nearest edge: on an axis from 20 to
            // 60, an upward one runs from 20 to 60.
            Attach(chart,
                   AddLine(chart, {{m.t, std::clamp(0.0, bottom, top)}, {m.t, edge}}, spike, {},
                           false),
                   lc.x, lc.y);
            anyInfinite = true;
        }
    }
    if (anyInfinite) {
        // One series holds the marks of all curves, so the legend explains them once.
        auto* marks = new QScatterSeries;
        marks->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
        marks->setMarkerSize(9);
        marks->setColor(Qt::black);
        marks->setBorderColor(Qt::black);
        marks->setName(QString::fromStdString(platform::Tr("Plots", "無限大")));
        for (const PlotCurve& c : lc.curves)
            for (const PlotMark& m : c.infinite)
                marks->append(m.t, m.sign > 0 ? top : bottom);
        chart->addSeries(marks);
        Attach(chart, marks, lc.x, lc.y);
    }
    // A lane holds about three legend entries.
    const bool linesInLegend = lane.curves.size() + lines.size() <= 3;
    for (const PlotLine& l : lines) {
        const bool limit = l.limit;
        QPen pen(limit ? QColor(0xc00000) : QColor(0x606060), 1.0,
                 limit ? Qt::DashLine : Qt::DotLine);
        // The value is named without its sign: a line at -30° reads 30.000°, and its place on the
        // chart tells the side.
        const std::string text = platform::Format(
            platform::Tr("Plots", l.name), {ValueText(std::fabs(l.value), lane.unit(*ctx.cam))});
        Attach(chart,
               AddLine(chart, {{0.0, l.value}, {360.0, l.value}}, pen, QString::fromStdString(text),
                       linesInLegend),
               lc.x, lc.y);
        if (!linesInLegend) lc.linesBeside.push_back(text);
    }
    // Empty until SetCursorAngle gives it its two points.
    lc.cursor = AddLine(chart, {}, QPen(Qt::black, 1.5), {}, false);
    Attach(chart, lc.cursor, lc.x, lc.y);
    SetAngleRange(lc, 0.0, 360.0);
    return lc;
}

void SetAngleRange(LaneChart& lc, double from, double to) {
    lc.x->setRange(from, to);
    const double step = AngleStep(to - from);
    // Ticks sit at multiples of the step counted from 0, not from the window's edge, so they move
    // along with the curves in a pan. A window of 7° to 97° is marked at 10, 20 and so on to 90.
    lc.x->setTickType(QValueAxis::TicksDynamic);
    lc.x->setTickAnchor(0.0);
    lc.x->setTickInterval(step);
    lc.x->setLabelFormat(step >= 1 ? "%.0f" : step >= 0.1 ? "%.1f" : "%.2f");
}

void SetCursorAngle(LaneChart& lc, double thetaDeg) {
    // The line spans the y axis as it is now; a later change of the y range needs another call.
    lc.cursor->replace(QList<QPointF>{{thetaDeg, lc.y->min()}, {thetaDeg, lc.y->max()}});
}

void PlaceLanePlot(LaneChart& lc, QSizeF size, bool lowest) {
    constexpr double left = 64, right = 150, top = 8; // pixels: y labels, legend
    const double bottom = lowest ? 44 : 10;
    // At least 10 pixels each way, so that a tiny view still has a valid plot area.
    const double w = std::max(10.0, size.width() - left - right);
    const double h = std::max(10.0, size.height() - top - bottom);
    lc.chart->setPlotArea(QRectF(left, top, w, h));
    lc.chart->layout()->invalidate();
    // The legend, detached from the chart's own layout, in the room right of the plot.
    QLegend* legend = lc.chart->legend();
    // An attached legend is placed by the chart's layout, which would override the geometry set
    // below.
    if (legend->isAttachedToChart()) legend->detachFromChart();
    legend->setBackgroundVisible(false);
    legend->setGeometry(QRectF(left + w + 6, top, right - 8, std::max(h, 60.0)));
    legend->update();
}

// Hides only the texts; the room for them comes from PlaceLanePlot, so both calls need the same
// idea of which lane is lowest.
void ShowAngleTitle(LaneChart& lc, bool shown) {
    lc.x->setTitleVisible(shown);
    lc.x->setLabelsVisible(shown);
}
