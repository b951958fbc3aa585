// The design report's pages, in tenths of a millimetre on an A4 page: the painter is scaled
// from the device's pixels once, so every length below is a printed length.
#include "report/designreport.h"

#include "base/cnumbers.h"
#include "base/units.h"
#include "model/analysis.h"
#include "model/liftunits.h"
#include "model/plotlanes.h"
#include "platform/archive.h"
#include "platform/qtfonts.h"
#include "platform/qtstring.h"
#include "platform/translation.h"
#include "view/checkwnd.h"
#include "view/liftcurvedlg.h"
#include "view/plotcharts.h"
#include "view/stresslines.h"

#include <QBuffer>
#include <QChart>
#include <QDate>
#include <QDateTime>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using platform::Format;
using platform::Tr;

// Lengths are in tenths of a millimetre: the text area is 1800 wide and runs from 150 to 2770 down
// the page. Next puts the page number at 2820 to 2880, so content that respects kBottom stays
// clear of it.
constexpr double kPageW = 2100, kPageH = 2970; // A4, 0.1 mm
constexpr double kMargin = 150;
constexpr double kContentW = kPageW - 2 * kMargin;
constexpr double kBottom = kPageH - 200; // where the page's content ends
constexpr double kLine = 48;             // a line of body text
// Tied to the page height: from 150, a heading (90), the column titles (48) and 50 rows of 48 end
// at 2688, under kBottom at 2770. No code checks for overflow, so a larger count or line height
// needs this sum again.
constexpr int kTableRowsPerPage = 50;
// Counts the items of CheckLines, each of which moves y by one kLine at most: 150 + 90 + 48 * 48
// ends at 2544.
constexpr std::size_t kLinesPerCheckPage = 48;

using platform::ToQ;

QFont Font(int tenthMm, bool bold = false) {
    QFont f = platform::UiFont(10);
    // A pixel is a unit of the scaled painter here, so 34 means 3.4 mm on paper at any resolution.
    // A point size would be turned into device pixels first and then scaled again.
    f.setPixelSize(tenthMm);
    f.setBold(bold);
    return f;
}

std::string Mm(double v) {
    return cnum::Fixed(cnum::UnsignedZero(v), 3) + " mm";
}

// Pages: the title page, the displacement table, the plots, the check.
struct Layout {
    int tablePages, checkPages;
    // The 2 stands for the title page and the plots page, one each whatever the cam. A table of
    // 120 rows takes 3 pages, which with one check page makes 6.
    int Total() const { return 2 + tablePages + checkPages; }
};

// A cursor over the pages: y is the top of the next thing to draw, and each helper moves it down
// by what it used. The total must be known beforehand because every page prints it at its foot.
// Painter and device are borrowed and must outlive this object.
class Pages {
  public:
    Pages(QPainter& p, QPagedPaintDevice& d, int total) : p_(p), device_(d), total_(total) {}

    // The first page is there already; each later one is asked of the device.
    bool Next() {
        // On failure neither the page number nor y changes, and the callers pass the false up to
        // PaintDesignReport, which skips the remaining pages.
        if (page_ > 0 && !device_.newPage()) return false;
        ++page_;
        y = kMargin;
        p_.setFont(Font(30));
        p_.setPen(Qt::black);
        p_.drawText(QRectF(kMargin, kPageH - 150, kContentW, 60),
                    Qt::AlignHCenter | Qt::AlignVCenter,
                    ToQ(Format(Tr("Report", "%1 / %2 ページ"),
                               {std::to_string(page_), std::to_string(total_)})));
        return true;
    }
    void Heading(const std::string& text) {
        p_.setFont(Font(50, true));
        p_.drawText(QRectF(kMargin, y, kContentW, 70), Qt::AlignLeft | Qt::AlignVCenter, ToQ(text));
        y += 90;
    }
    void Text(const std::string& text, QColor colour = Qt::black, double indent = 0) {
        p_.setFont(Font(34));
        p_.setPen(colour);
        p_.drawText(QRectF(kMargin + indent, y, kContentW - indent, kLine),
                    Qt::AlignLeft | Qt::AlignVCenter, ToQ(text));
        // Heading and Row draw with whatever pen is current, so a coloured line must put black
        // back.
        p_.setPen(Qt::black);
        y += kLine;
    }
    // One row of cells at the given left edges (relative to the margin).
    void Row(const std::vector<std::string>& cells, const std::vector<double>& lefts,
             bool bold = false) {
        p_.setFont(Font(32, bold));
        for (std::size_t i = 0; i < cells.size() && i < lefts.size(); ++i) {
            // A cell reaches to 20 short of the next left edge, the last one to 20 short of the
            // content's edge. With lefts {20, 420} the first cell is 380 wide and the second 1360.
            // Cells beyond the given edges are not drawn.
            const double right = i + 1 < lefts.size() ? lefts[i + 1] : kContentW;
            p_.drawText(QRectF(kMargin + lefts[i], y, right - lefts[i] - 20, kLine),
                        Qt::AlignLeft | Qt::AlignVCenter, ToQ(cells[i]));
        }
        y += kLine;
        // Bold marks a row of column titles: y has already moved on, so the rule lies just above
        // the row that follows.
        if (bold) p_.drawLine(QPointF(kMargin, y - 4), QPointF(kMargin + kContentW, y - 4));
    }
    QPainter& Painter() { return p_; }
    // Public because blocks painted directly, such as the charts and the cam drawing, move it
    // themselves.
    double y = kMargin;

  private:
    QPainter& p_;
    QPagedPaintDevice& device_;
    int total_;
    int page_ = 0;
};

// The largest of the usual drawing scales at which the cam fits a square of `room` (0.1 mm).
double DrawingScale(double extentMm, double room) {
    // The scales run from large to small, so the first that fits is the largest. An extent of 40
    // mm in a room of 1600 needs 4000 at 5:1 and exactly 1600 at 2:1, so the result is 2.
    for (double s : {10.0, 5.0, 2.0, 1.0, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005})
        if (2 * extentMm * s * 10 <= room) return s;
    // Reached when even 1:200 is too large; whether the cam fits at 1:1000 is not tested.
    return 0.001;
}

std::string ScaleText(double s) {
    if (s >= 1) return cnum::General(s, 4) + ":1";
    // A reduction is written through its reciprocal: 0.05 becomes 1:20.
    return "1:" + cnum::General(1 / s, 4);
}

// The cam as the listing has it at θ = 0 (model y up, page y down), its base circle, the
// pitch curve of a roller, the reference line of θ = 0 and the sense of rotation.
void DrawCam(QPainter& p, const CLobrix& cam, QRectF box, double& scaleOut) {
    QPainterPath contour, pitch;
    // Starting from the base circle keeps that circle inside the box and gives a usable scale even
    // if no curve point is finite.
    double extent = cam.Rg;
    std::vector<CurvePoint> points, pitchPoints;
    // Quarter-degree steps with both 0° and 360° included, since trace does not close the path
    // itself.
    for (int i = 0; i <= 1440; ++i) {
        const double t = i * 0.25;
        points.push_back(ContourPointAt(cam, t));
        pitchPoints.push_back(PitchPointAt(cam, t));
        for (const CurvePoint& c : {points.back(), pitchPoints.back()})
            if (IsFinite(c)) extent = std::max(extent, std::hypot(c.x, c.y));
    }
    // Taking 200 off the room leaves at least 10 mm clear round the curves at any of the listed
    // scales; the reference line and its label reach into that border.
    const double s = DrawingScale(extent, std::min(box.width(), box.height()) - 200);
    scaleOut = s;
    const double k = s * 10; // 0.1 mm of paper per mm of cam
    const QPointF c = box.center();
    auto at = [&](double x, double y) { return QPointF(c.x() + x * k, c.y() - y * k); };
    auto trace = [&](QPainterPath& path, const std::vector<CurvePoint>& pts) {
        // A point that is not finite ends the current piece, and the next finite one starts a new
        // piece, so no false line is drawn across the gap.
        bool open = false;
        for (const CurvePoint& q : pts) {
            if (!IsFinite(q)) {
                open = false;
                continue;
            }
            if (open)
                path.lineTo(at(q.x, q.y));
            else
                path.moveTo(at(q.x, q.y));
            open = true;
        }
    };
    trace(contour, points);
    trace(pitch, pitchPoints);
    p.setPen(QPen(Qt::black, 5));
    p.setBrush(QColor(230, 230, 230));
    p.drawPath(contour);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1f77b4), 3, Qt::DashLine));
    // A knife edge has no separate pitch curve to show: with a radius of 0 it would run along the
    // contour.
    if (cam.Follower == FollowerKind::RollerOrKnife && cam.Rr > 0) p.drawPath(pitch);
    // The line styles are named in the caption TitlePage prints (dash-dot for the base circle,
    // dashed for the pitch curve), so a change here must be made there as well.
    p.setPen(QPen(QColor(0x606060), 3, Qt::DashDotLine));
    p.drawEllipse(c, cam.Rg * k, cam.Rg * k);
    // Centre cross and the reference line through the point of θ = 0.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(c - QPointF(40, 0), c + QPointF(40, 0));
    p.drawLine(c - QPointF(0, 40), c + QPointF(0, 40));
    const CurvePoint zero = points.front();
    if (IsFinite(zero)) {
        const double len = std::hypot(zero.x, zero.y);
        // A point at the centre has no direction, so the line then goes straight up instead of
        // dividing by zero.
        const double ux = len > 0 ? zero.x / len : 0, uy = len > 0 ? zero.y / len : 1;
        const QPointF end = at(ux * extent * 1.15, uy * extent * 1.15);
        p.setPen(QPen(QColor(0xc00000), 4, Qt::DashLine));
        p.drawLine(c, end);
        p.setFont(Font(32));
        p.drawText(QRectF(end.x() - 150, end.y() - 60, 300, 50), Qt::AlignCenter,
                   ToQ(Tr("Report", "θ = 0°")));
    }
    // The sense of rotation: an arc of 90° round the centre with its arrow head.
    const bool cw = cam.Direction == Rotation::Clockwise;
    // The arc has 45 % of the base circle's drawn radius but never less than 8 mm, so that it
    // stays readable at small scales.
    const double r = std::max(cam.Rg * k * 0.45, 80.0);
    QPainterPath arc;
    const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt counts arc angles counter-clockwise from three o'clock. Both arcs start at the upper
    // left, 135°; clockwise sweeps over the top to 45°, counter-clockwise down the left side to
    // 225°.
    arc.arcMoveTo(circle, 135);
    arc.arcTo(circle, 135, cw ? -90 : 90);
    p.setPen(QPen(QColor(0x2ca02c), 5));
    p.drawPath(arc);
    const double endDeg = (cw ? 45 : 225) * DegToRad;
    const QPointF tip(c.x() + r * std::cos(endDeg), c.y() - r * std::sin(endDeg));
    // The tangent at the arc's end, in its direction of travel (page y down).
    const QPointF dir = cw ? QPointF(std::sin(endDeg), std::cos(endDeg))
                           : QPointF(-std::sin(endDeg), -std::cos(endDeg));
    // For clockwise, dir at 45° is about (0.71, 0.71), right and down on the page. The head runs
    // back 3.5 mm from the tip and spreads 1.8 mm to each side of this perpendicular.
    const QPointF side(-dir.y(), dir.x());
    p.setBrush(QColor(0x2ca02c));
    p.drawPolygon(QPolygonF({tip, tip - 35 * dir + 18 * side, tip - 35 * dir - 18 * side}));
    // The painter is shared with the rest of the report, so a brush left set would fill later
    // shapes.
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
}

std::string RotationText(const CLobrix& cam) {
    return cam.Direction == Rotation::Clockwise ? Tr("Report", "時計回り (CW)")
                                                : Tr("Report", "反時計回り (CCW)");
}

std::string FollowerText(const CLobrix& cam) {
    if (cam.Follower == FollowerKind::OscillatingFlat) return Tr("Report", "揺動平面従動節");
    if (cam.Follower == FollowerKind::OscillatingRoller)
        return cam.Rr > 0 ? Tr("Report", "揺動ローラ従動節")
                          : Tr("Report", "揺動ナイフエッジ従動節");
    if (cam.Follower == FollowerKind::FlatFaced) return Tr("Report", "平面従動節");
    // Takes every kind not named above. A roller and a knife edge share one kind and differ only
    // in whether the radius is above zero, as with the oscillating ones.
    return cam.Rr > 0 ? Tr("Report", "ローラ従動節") : Tr("Report", "ナイフエッジ従動節");
}

// The arm's parameters: lengths in mm, the swing's unit in degrees.
void ArmRows(Pages& pg, const CLobrix& cam, const std::vector<double>& pc) {
    // A roller arm is described by radius and arm length, a flat one by its face offset; the pivot
    // distance and side apply to both.
    if (IsRoller(cam.Follower)) pg.Row({Tr("Report", "ローラ半径 Rr"), Mm(cam.Rr)}, pc);
    pg.Row({Tr("Report", "揺動中心距離 a"), Mm(cam.Arm.PivotDistance)}, pc);
    if (IsRoller(cam.Follower))
        pg.Row({Tr("Report", "腕の長さ L"), Mm(cam.Arm.ArmLength)}, pc);
    else
        pg.Row({Tr("Report", "面のオフセット e"), Mm(cam.Arm.FaceOffset)}, pc);
    pg.Row({Tr("Report", "揺動中心の側"), cam.Arm.PivotSide > 0 ? "+1" : "−1"}, pc);
    pg.Row({Tr("Report", "揺動角の単位"), "°"}, pc);
}

void ArmDynamicsRows(Pages& pg, const FollowerDynamics& d, const std::vector<double>& pc) {
    // Uses the same structure as a translating follower but in rotational units: Spring is N·m/rad
    // here and N/mm in TitlePage, and Inertia takes the place of Mass.
    pg.Row({Tr("Report", "慣性モーメント J"), cnum::General(d.Inertia, 6) + " kg·m²"}, pc);
    pg.Row({Tr("Report", "ねじりばね定数 k"), cnum::General(d.Spring, 6) + " N·m/rad"}, pc);
    pg.Row({Tr("Report", "初期トルク T0"), cnum::General(d.Preload, 6) + " N·m"}, pc);
    pg.Row({Tr("Report", "減衰比 ζ"), cnum::General(d.Damping, 6)}, pc);
    pg.Row({Tr("Report", "外部トルク"), cnum::General(d.Load, 6) + " N·m"}, pc);
}

void TitlePage(Pages& pg, const ReportSource& src) {
    const CLobrix& cam = *src.cam;
    QPainter& p = pg.Painter();
    p.setFont(Font(80, true));
    p.drawText(QRectF(kMargin, pg.y, kContentW, 110), Qt::AlignLeft | Qt::AlignVCenter,
               ToQ(Tr("Report", "カム設計書")));
    pg.y += 130;
    // Kept because the frame round these rows can be drawn only once their height is known.
    const double top = pg.y;
    const std::vector<double> cols = {20, 420};
    const std::string file = src.file.empty() ? Tr("Report", "(無題)") : src.file;
    pg.Row({Tr("Report", "設計ファイル"), file}, cols);
    pg.Row({Tr("Report", "日付"), src.date}, cols);
    // The version is joined to the text at compile time, so LOBRIX_VERSION must be a string
    // literal.
    pg.Row({Tr("Report", "プログラム"), "Lobrix " LOBRIX_VERSION}, cols);
    pg.Row({Tr("Report", "単位"), Tr("Report", "長さ mm、角度 °、力 N、回転数 rpm")}, cols);
    p.setPen(QPen(Qt::black, 4));
    p.drawRect(QRectF(kMargin, top - 10, kContentW, pg.y - top + 20));
    pg.y += 60;

    pg.Heading(Tr("Report", "諸元"));
    const std::vector<double> pc = {20, 620};
    pg.Row({Tr("Report", "従節"), FollowerText(cam)}, pc);
    pg.Row({Tr("Report", "基礎円半径 Rg"), Mm(cam.Rg)}, pc);
    // An oscillating roller's radius is printed by ArmRows instead, so no follower lists it twice.
    if (cam.Follower == FollowerKind::RollerOrKnife) {
        pg.Row({Tr("Report", "ローラ半径 Rr"), Mm(cam.Rr)}, pc);
        pg.Row({Tr("Report", "オフセット c"), Mm(cam.c)}, pc);
    }
    if (IsOscillating(cam.Follower)) ArmRows(pg, cam, pc);
    pg.Row({Tr("Report", "回転方向"), RotationText(cam)}, pc);
    pg.Row({Tr("Report", "回転数"), cnum::General(RpmFromDegPerSec(cam.Speed), 6) + " rpm"}, pc);
    pg.Row({Tr("Report", "計算刻み"), cnum::General(cam.GridStep(), 6) + "°"}, pc);
    // The arm must be tested first, because the other branch would print its values with the units
    // of a translating follower. Without dynamics there are no such rows.
    if (cam.Dynamics && IsOscillating(cam.Follower)) {
        ArmDynamicsRows(pg, *cam.Dynamics, pc);
    } else if (cam.Dynamics) {
        const FollowerDynamics& d = *cam.Dynamics;
        pg.Row({Tr("Report", "従節の質量 m"), cnum::General(d.Mass, 6) + " kg"}, pc);
        pg.Row({Tr("Report", "ばね定数 k"), cnum::General(d.Spring, 6) + " N/mm"}, pc);
        pg.Row({Tr("Report", "初期荷重 F0"), cnum::General(d.Preload, 6) + " N"}, pc);
        pg.Row({Tr("Report", "減衰比 ζ"), cnum::General(d.Damping, 6)}, pc);
        pg.Row({Tr("Report", "外部荷重"), cnum::General(d.Load, 6) + " N"}, pc);
    }
    pg.y += 40;

    pg.Heading(Tr("Report", "カム形状"));
    double scale = 1;
    // The drawing gets whatever height the tables above leave. One line is kept free above it for
    // the caption, which can be written only after DrawCam has chosen the scale.
    const QRectF box(kMargin, pg.y + kLine, kContentW, kBottom - pg.y - kLine);
    DrawCam(p, cam, box, scale);
    pg.Text(Format(Tr("Report", "縮尺 %1 (θ = 0° の位置、一点鎖線: 基礎円、破線: ピッチ曲線)"),
                   {ScaleText(scale)}));
    // Steps back into the lowest line of the box, so the rotation text ends exactly at kBottom;
    // its green matches the arrow.
    pg.y = box.bottom() - kLine;
    pg.Text(Format(Tr("Report", "回転方向: %1"), {RotationText(cam)}), QColor(0x2ca02c));
}

std::string LawText(const CLobrix& cam, std::size_t i) {
    const LiftPoint& row = cam.LiftTable[i];
    // The first row has no predecessor and is compared with a lift of 0. A dwell is shown under
    // its own name whatever curve the row stores.
    const double before = i > 0 ? cam.LiftTable[i - 1].Lift : 0.0;
    if (IsDwell(row.Lift, before)) return CLiftCurveDlg::DwellName();
    return CLiftCurveDlg::CurveName(row.Kind);
}

// The lift column's title: an arm's lift is its swing.
std::string LiftHeader(const CLobrix& cam) {
    return IsOscillating(cam.Follower) ? Tr("Report", "揺動角 [°]") : Tr("Report", "変位 [mm]");
}

bool TablePages(Pages& pg, const ReportSource& src, int pages) {
    const CLobrix& cam = *src.cam;
    const std::vector<double> cols = {20, 220, 620, 1020};
    for (int page = 0; page < pages; ++page) {
        if (!pg.Next()) return false;
        pg.Heading(Tr("Report", "変位表"));
        pg.Row(
            {Tr("Report", "番号"), Tr("Report", "角度 [°]"), LiftHeader(cam), Tr("Report", "曲線")},
            cols, true);
        // Page index 2 starts at row index 100, printed as number 101. An empty table still gets
        // one page with its titles, because LayoutOf asks for at least one.
        const std::size_t first = static_cast<std::size_t>(page) * kTableRowsPerPage;
        for (std::size_t i = first; i < cam.LiftTable.size() && i < first + kTableRowsPerPage;
             ++i) {
            const LiftPoint& row = cam.LiftTable[i];
            pg.Row({std::to_string(i + 1), cnum::Fixed(row.Angle, 2), cnum::Fixed(row.Lift, 3),
                    LawText(cam, i)},
                   cols);
        }
    }
    return true;
}

void PlotsPage(Pages& pg, const ReportSource& src) {
    const CLobrix& cam = *src.cam;
    pg.Heading(Tr("Report", "線図"));
    const PlotContext ctx{&cam, src.check->pressureLimit};
    std::vector<const PlotLaneDef*> lanes;
    for (const PlotLaneDef& lane : PlotLanes())
        if (lane.available(cam)) lanes.push_back(&lane);
    // The lanes share the height equally: under the heading 2530 is left, so five lanes get 506
    // each. The chart size below keeps the same proportions (900 by 253), so the scaling does not
    // distort it.
    const double h = (kBottom - pg.y) / static_cast<double>(lanes.size());
    // The charts are laid out at about a screen's size and painted scaled to the page.
    const QSizeF chartSize(900, 900 * h / kContentW);
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        LaneChart lc = BuildLaneChart(*lanes[i], ctx);
        // True for the bottom lane alone; PlaceLanePlot must get the same flag so that its
        // placement agrees with the title.
        ShowAngleTitle(lc, i + 1 == lanes.size());
        PlaceLanePlot(lc, chartSize, i + 1 == lanes.size());
        // One scene for each lane: it is painted at once and destroys its chart at the end of the
        // pass, so lc.chart must not be kept.
        QGraphicsScene scene;
        scene.addItem(lc.chart); // the scene owns the chart now
        lc.chart->setGeometry(QRectF(QPointF(0, 0), chartSize));
        scene.render(&pg.Painter(), QRectF(kMargin, pg.y, kContentW, h),
                     QRectF(QPointF(0, 0), chartSize));
        pg.y += h;
    }
}

std::string Peak(double v) {
    // A peak can be truly infinite, such as the jerk where the acceleration jumps.
    if (IsInfinite(v)) return "∞";
    return cnum::General(v, 4);
}

// The check's pages, line by line: its summary, then the peaks of each interval.
std::vector<std::function<void(Pages&)>> CheckLines(const ReportSource& src) {
    // Each item is a deferred drawing step. LayoutOf builds the list to count it and CheckPages
    // builds it again to paint it, so the two agree only if the list depends on nothing but the
    // source. An item must not use more than one line of height.
    std::vector<std::function<void(Pages&)>> items;
    auto line = [&items](const CheckLine& l) {
        // Captured by value: the items run after this function has returned, when the line and the
        // locals here are gone.
        items.push_back([l](Pages& pg) {
            pg.Text((l.problem ? "✗ " : "✓ ") + l.text,
                    l.problem ? QColor(0xc00000) : QColor(0x006000));
        });
    };
    // The stress has its own section below the summary.
    CheckReport summary = *src.check;
    // Done on a copy, because the stress is still read from the source's own report below.
    summary.stress.reset();
    for (const CheckLine& l : CheckSummary(summary, *src.cam))
        line(l);
    if (src.check->stress) {
        // Half a line of space still counts as one item, so a page may end higher than planned but
        // not lower.
        items.push_back([](Pages& pg) { pg.y += kLine / 2; });
        items.push_back([](Pages& pg) { pg.Row({Tr("Report", "接触応力")}, {20}, true); });
        for (const CheckLine& l : StressSummary(*src.check->stress))
            line(l);
    }
    if (src.check->segments.empty()) return items;
    const std::vector<double> cols = {20, 300, 500, 820, 1120, 1460};
    const ShownLiftUnits u = ShownUnitsOf(src.cam->Follower);
    const std::string lift = LiftHeader(*src.cam);
    items.push_back([](Pages& pg) { pg.y += kLine / 2; });
    items.push_back([cols, u, lift](Pages& pg) {
        auto in = [](const char* name, const char* unit) {
            // Tr gets a variable here, which lupdate cannot read, hence the QT_TRANSLATE_NOOP
            // marks on the literals below.
            return Format(Tr("Report", name), {unit});
        };
        pg.Row({Tr("Report", "区間 [°]"), Tr("Report", "曲線"), lift,
                in(QT_TRANSLATE_NOOP("Report", "最大速度 [%1]"), u.velocity),
                in(QT_TRANSLATE_NOOP("Report", "最大加速度 [%1]"), u.acceleration),
                in(QT_TRANSLATE_NOOP("Report", "最大躍度 [%1]"), u.jerk)},
               cols, true);
    });
    for (const SegmentCheck& seg : src.check->segments)
        items.push_back([seg, cols](Pages& pg) {
            const std::string law = IsDwell(seg.liftTo, seg.liftFrom)
                                        ? CLiftCurveDlg::DwellName()
                                        : CLiftCurveDlg::CurveName(seg.law);
            pg.Row({cnum::Fixed(seg.from, 2) + "–" + cnum::Fixed(seg.to, 2), law,
                    cnum::Fixed(seg.liftFrom, 3) + " → " + cnum::Fixed(seg.liftTo, 3),
                    Peak(seg.peakVelocity), Peak(seg.peakAcceleration), Peak(seg.peakJerk)},
                   cols);
        });
    return items;
}

bool CheckPages(Pages& pg, const ReportSource& src, int pages) {
    const auto items = CheckLines(src);
    // Runs on across the pages: 100 items are spread as 48, 48 and 4. The page heading is
    // repeated, the column titles of the intervals are not.
    std::size_t next = 0;
    for (int page = 0; page < pages; ++page) {
        if (!pg.Next()) return false;
        pg.Heading(Tr("Report", "設計チェック"));
        for (std::size_t n = 0; next < items.size() && n < kLinesPerCheckPage; ++n, ++next)
            items[next](pg);
    }
    return true;
}

Layout LayoutOf(const ReportSource& src) {
    const std::size_t rows = src.cam->LiftTable.size();
    const std::size_t lines = CheckLines(src).size();
    // Rounds up: 50 rows need one page and 51 need two. Painting must use the same source, or the
    // printed total would not match.
    return {std::max(1, static_cast<int>((rows + kTableRowsPerPage - 1) / kTableRowsPerPage)),
            std::max(1, static_cast<int>((lines + kLinesPerCheckPage - 1) / kLinesPerCheckPage))};
}

} // namespace

std::string ReportDate() {
    // SOURCE_DATE_EPOCH, the reproducible-builds convention, fixes the date (tests compare
    // pictures of the title page).
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    bool ok = false;
    const qlonglong seconds = epoch.toLongLong(&ok);
    // A number in the variable is read as UTC, so the date does not depend on the time zone: 86400
    // gives 1970-01-02. Unset or not a number, ok is false and today's local date is taken.
    const QDate date =
        ok ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date() : QDate::currentDate();
    return date.toString(Qt::ISODate).toStdString();
}

bool PaintDesignReport(QPagedPaintDevice& device, const ReportSource& source) {
    // The one null check for both pointers; the page functions dereference them without asking.
    if (source.cam == nullptr || source.check == nullptr) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // Device pixels to 0.1 mm of paper, the origin at the page's corner whatever margins
    // the printer keeps.
    const double k = device.logicalDpiX() / 254.0;
    painter.scale(k, k);
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    // Comes after the scaling, so the shift is in report units: a left margin of 5 mm moves the
    // origin by 50.
    painter.translate(-margins.left() * 10, -margins.top() * 10);
    const Layout layout = LayoutOf(source);
    Pages pages(painter, device, layout.Total());
    bool ok = pages.Next();
    if (ok) TitlePage(pages, source);
    ok = ok && TablePages(pages, source, layout.tablePages);
    if (ok && (ok = pages.Next())) PlotsPage(pages, source);
    ok = ok && CheckPages(pages, source, layout.checkPages);
    // end comes first in the condition so that it runs after a failed page too; its own failure
    // also makes the report fail.
    return painter.end() && ok;
}

bool WriteDesignReportPdf(const std::string& path, const ReportSource& source) {
    QByteArray bytes;
    {
        // The PDF is built in memory, and the file is opened only after painting has succeeded.
        // The block ends the writer and then the buffer before the bytes are used.
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly)) return false;
        QPdfWriter writer(&buffer);
        // PaintDesignReport derives its scale from this resolution; the zero margins below make
        // its shift of the origin zero.
        writer.setResolution(300);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(QString::fromStdString(Tr("Report", "カム設計書")));
        writer.setCreator(QStringLiteral("Lobrix " LOBRIX_VERSION));
        if (!PaintDesignReport(writer, source)) return false;
    }
    platform::Archive ar(path, platform::Archive::Mode::Store);
    if (!ar.IsOpen()) return false;
    if (!ar.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        ar.Abandon();
        return false;
    }
    // Closing can still fail, so its result decides whether the file counts as written.
    return ar.Close();
}

bool PrintDesignReport(const ReportSource& source, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, owner);
    // Cancelling gives the same false as a failed print, so the caller cannot tell them apart by
    // the result.
    if (dialog.exec() != QDialog::Accepted) return false;
    return PaintDesignReport(printer, source);
}
