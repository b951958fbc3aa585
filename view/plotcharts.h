// One lane of the plots as a Qt chart: its curves with their joints' steps, the marks of
// infinite values, its reference lines, the y axis with its unit and the shared angle axis.
// The plots window shows these charts and the design report paints them.
#pragma once

#include "model/plotlanes.h"

#include <QColor>
#include <QSizeF>

#include <string>
#include <vector>

class QChart;
class QLineSeries;
class QValueAxis;

struct LaneChart {
    const PlotLaneDef* lane = nullptr;
    QChart* chart = nullptr; // owned by whoever shows it (QChartView::setChart, a scene)
    QValueAxis* x = nullptr;
    QValueAxis* y = nullptr;
    QLineSeries* cursor = nullptr;
    std::vector<PlotCurve> curves; // as sampled, one per lane->curves
    // The reference lines a short lane's legend has no room for, as their legend would name
    // them; shown beside the lane instead.
    std::vector<std::string> linesBeside;
};

// The lane's texts as shown: its title and unit ("変位 [mm]"), and one curve's column title.
std::string LaneAxisTitle(const PlotLaneDef& lane, const CLobrix& cam);
std::string CurveColumnTitle(const PlotLaneDef& lane, std::size_t curve, const CLobrix& cam);
// A value with its unit as the read-out and the report print it; ∞ for an infinite one.
std::string ValueText(double value, const std::string& unit);

LaneChart BuildLaneChart(const PlotLaneDef& lane, const PlotContext& ctx);
// The angle axis from `from` to `to` degrees, with ticks at a round step.
void SetAngleRange(LaneChart& lane, double from, double to);
void SetCursorAngle(LaneChart& lane, double thetaDeg);
// The plot at the same place in every lane of a chart `size` pixels large, so that one angle is
// one column through all of them; the lowest lane leaves room below for the angle axis.
void PlaceLanePlot(LaneChart& lane, QSizeF size, bool lowest);
// Only the lowest lane labels and names the angle axis.
void ShowAngleTitle(LaneChart& lane, bool shown);
