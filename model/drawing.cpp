// Drawing of the mechanism (cam at Display.Theta, centre mark, sliding lift strip, follower and
// stem) and the curve plotter shared with the diagram window. Window pixels, y down.
#include "model/armpicture.h"
#include "model/lobrix.h"
#include "platform/surface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <vector>

using platform::Brush;
using platform::ColorRef;
using platform::Pen;
using platform::Point;
using platform::Surface;
using platform::SurfaceStateGuard;

namespace {

// Pixel sums wrap as 32-bit integers do, so far-off values never overflow.
int AddPx(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int SubPx(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Appends p unless it is the pixel the last vertex already names. The thin pen draws
// nothing for a segment of no length and the fill skips edges of no height, so the pixels
// stay the same while most rows of a fine table (many per pixel) cost nothing.
void PushNewPixel(std::vector<Point>& points, Point p) {
    if (!points.empty() && points.back().x == p.x && points.back().y == p.y) return;
    points.push_back(p);
}

ColorRef SlotColour(int value) {
    return static_cast<ColorRef>(value) & 0xFFFFFF;
}

// The pivot's circle, pixels at any cam scale.
constexpr int kPivotRadius = 4;

} // namespace

double ArmStripBase(const CLobrix& cam, const ArmPicture& rest) {
    return std::max(rest.centre.y + (IsRoller(cam.Follower) ? std::max(cam.Rr, 0.0) : 0.0),
                    cam.Profile.MaxRadius);
}

ArmPicture ArmPictureFor(const CLobrix& cam, const Motion& m) {
    const ArmState st = ArmStateFor(cam, m);
    ArmPicture p{InPicture(cam, st.pivot), InPicture(cam, st.centre), InPicture(cam, st.centre)};
    if (IsFlatFace(cam.Follower)) {
        // Along the face (square to its normal), the way that leads past the cam centre, far
        // enough to cross the whole cam.
        ArmVector along{-st.normal.y, st.normal.x};
        if (along.x * -st.pivot.x + along.y * -st.pivot.y < 0) along = {-along.x, -along.y};
        const double reach = std::hypot(st.pivot.x, st.pivot.y) + cam.Profile.MaxRadius;
        p.faceEnd = InPicture(cam, {st.centre.x + reach * along.x, st.centre.y + reach * along.y});
    }
    return p;
}

void CLobrix::Draw(Surface& dc) const {
    // Later figures cover earlier ones; the centre mark inverts only the cam beneath it.
    DrawCam(dc);
    DrawCentreMark(dc);
    DrawLiftStrip(dc);
    DrawFollower(dc);
}

void CLobrix::DrawCam(Surface& dc) const {
    const std::size_t n = Profile.ProfileTable.size();
    if (n == 0 || n >= static_cast<std::size_t>(INT_MAX)) return;
    std::vector<Point> vertices;
    try {
        vertices.reserve(n + 1);
    } catch (const std::bad_alloc&) {
        return; // no room for the contour: the rest of the picture is still drawn
    }
    // Rotation of the cam frame to the window: as Theta grows a clockwise cam turns
    // clockwise on screen; the window's y points down, hence v = X S - Y C.
    double a = (Display.Theta * DegToRad - Profile.Alpha0) * Sign(Direction);
    if (Direction == Rotation::CounterClockwise) a += std::numbers::pi;
    const double S = std::sin(a), C = std::cos(a);
    const double s = Display.CamScale;
    for (const ProfilePoint& row : Profile.ProfileTable) {
        const double u = row.X * C + row.Y * S;
        const double v = row.X * S - row.Y * C;
        PushNewPixel(vertices, {AddPx(Display.CentreX, RoundInt(u * s)),
                                AddPx(Display.CentreY, RoundInt(v * s))});
    }
    SurfaceStateGuard guard(dc);
    dc.SelectPen(Pen::Solid(1, SlotColour(Color[1])));
    dc.SelectBrush(Display.Fill[1] != 0 ? Brush::Solid(SlotColour(Color[1])) : Brush::None());
    dc.Polygon(vertices.data(), static_cast<int>(vertices.size()));
}

void CLobrix::DrawCentreMark(Surface& dc) const {
    DrawCentreMarkAt(dc, Display.CentreX, Display.CentreY);
}

void CLobrix::DrawCentreMarkAt(Surface& dc, int x, int y) const {
    // Inverted pixels: drawing the mark twice at one point removes it.
    SurfaceStateGuard guard(dc);
    dc.SetROP2(platform::RasterOp::XorPen);
    dc.SelectBrush(Brush::None());
    dc.SelectPen(Pen::White());
    const int r = RoundInt(Display.CamScale * Rg);
    dc.Ellipse(SubPx(x, r), SubPx(y, r), AddPx(AddPx(x, r), 1), AddPx(AddPx(y, r), 1));
    dc.MoveTo(SubPx(x, 10), y);
    dc.LineTo(AddPx(x, 11), y);
    dc.MoveTo(x, SubPx(y, 10));
    dc.LineTo(x, AddPx(y, 11));
}

void CLobrix::DrawLiftStrip(Surface& dc) const {
    // Angle Theta of the strip stands above the follower's line of motion; the strip's
    // base is the stem's upper end at zero lift. An arm's strip stands above the cam centre,
    // clear of the cam and the roller at rest, the swing's degrees drawn as the lift's mm are
    // (its angle Theta over the centre, as a centred translating follower's).
    double baseX = c, baseY = Profile.Y0;
    if (IsOscillating(Follower)) {
        baseX = 0.0;
        baseY = ArmStripBase(*this, ArmPictureFor(*this, {0.0, 0.0, 0.0}));
    }
    const int x0 = AddPx(Display.CentreX,
                         RoundInt(baseX * Display.CamScale - Display.Theta * Display.CurveScale));
    const int yb = SubPx(Display.CentreY, RoundInt(baseY * Display.CamScale + LinkLen));
    DrawCurve(dc, 0, 0, x0, yb, Display.CurveScale, Display.CamScale, Display.Fill[0] != 0, true);
}

void CLobrix::DrawCurve(Surface& dc, int column, int slot, int x0, int y0, double xScale,
                        double yScale, bool fill, bool close, SpikeEnds spikes) const {
    if (column < 0 || column > 2 || slot < 0 || slot > 5) return;
    PlotRows(
        dc,
        [column](const ProfilePoint& row, std::size_t) {
            return column == 0 ? row.Lift : column == 1 ? row.Vel : row.Acc;
        },
        SlotColour(Color[slot]), x0, y0, xScale, yScale, fill, close, spikes);
}

void CLobrix::DrawValues(Surface& dc, const std::vector<double>& values, ColorRef colour, int x0,
                         int y0, double xScale, double yScale, SpikeEnds spikes) const {
    if (values.size() != Profile.ProfileTable.size()) return;
    PlotRows(
        dc, [&values](const ProfilePoint&, std::size_t i) { return values[i]; }, colour, x0, y0,
        xScale, yScale, false, false, spikes);
}

template <class Value>
void CLobrix::PlotRows(Surface& dc, Value value, ColorRef colour, int x0, int y0, double xScale,
                       double yScale, bool fill, bool close, SpikeEnds spikes) const {
    SurfaceStateGuard guard(dc);
    dc.SelectPen(Pen::Solid(1, colour));
    dc.SelectBrush(fill ? Brush::Solid(colour) : Brush::None());
    const int xEnd = AddPx(x0, RoundInt(360.0 * xScale));

    const std::size_t n = Profile.ProfileTable.size();
    const std::size_t room = n + 2 * LiftTable.size() + 3;
    std::vector<Point> points;
    bool haveRoom = n > 0 && room < static_cast<std::size_t>(INT_MAX);
    if (haveRoom) {
        try {
            points.reserve(room);
            // A spike returns at most once per run of infinite values, and such runs only
            // start at the table's joints, so the room suffices; a profile table built by
            // other means may need more, which the vector then takes.
            bool wasInfinite = false;
            for (std::size_t i = 0; i < n; ++i) {
                const ProfilePoint& row = Profile.ProfileTable[i];
                const int x = AddPx(x0, RoundInt(row.Theta * xScale));
                const double v = value(row, i);
                if (IsInfinite(v)) {
                    // Upwards (towards smaller y) for positive infinity.
                    points.push_back({x, v > 0 ? spikes.top : spikes.bottom});
                    wasInfinite = true;
                } else {
                    const int y = SubPx(y0, RoundInt(v * yScale));
                    if (wasInfinite) points.push_back({points.back().x, y});
                    PushNewPixel(points, {x, y});
                    wasInfinite = false;
                }
            }
            if (wasInfinite) points.push_back({points.back().x, y0});
            points.push_back({xEnd, y0});
        } catch (const std::bad_alloc&) {
            haveRoom = false;
        }
        if (points.size() >= static_cast<std::size_t>(INT_MAX)) haveRoom = false;
    }
    if (!haveRoom) {
        if (close) {
            dc.MoveTo(x0, y0);
            dc.LineTo(xEnd, y0);
        }
        return;
    }
    // The closing point on the base line makes the polygon outline (and fill) the area
    // between the curve and the line y0.
    if (fill || close)
        dc.Polygon(points.data(), static_cast<int>(points.size()));
    else
        dc.Polyline(points.data(), static_cast<int>(points.size()));
}

void CLobrix::DrawArm(Surface& dc) const {
    const double s = Display.CamScale;
    const ArmPicture p = ArmPictureFor(*this, MotionAt(Display.Theta));
    const auto px = [&](ArmVector v) {
        return Point{AddPx(Display.CentreX, RoundInt(v.x * s)),
                     SubPx(Display.CentreY, RoundInt(v.y * s))};
    };
    const Point pivot = px(p.pivot), centre = px(p.centre);
    SurfaceStateGuard guard(dc);
    // The arm is the stem's colour and width (slot 3), the roller, face and pivot slot 2's.
    dc.SelectPen(Pen::Solid(Display.Fill[3], SlotColour(Color[3])));
    dc.MoveTo(pivot.x, pivot.y);
    dc.LineTo(centre.x, centre.y);
    const ColorRef colour = SlotColour(Color[2]);
    dc.SelectPen(Pen::Solid(1, colour));
    dc.SelectBrush(Display.Fill[2] != 0 ? Brush::Solid(colour) : Brush::None());
    if (IsFlatFace(Follower)) {
        const Point end = px(p.faceEnd);
        dc.MoveTo(centre.x, centre.y);
        dc.LineTo(end.x, end.y);
    } else if (Rr > 0) {
        const int r = RoundInt(Rr * s);
        dc.Ellipse(SubPx(centre.x, r), SubPx(centre.y, r), AddPx(AddPx(centre.x, r), 1),
                   AddPx(AddPx(centre.y, r), 1));
    }
    dc.SelectBrush(Brush::None());
    dc.Ellipse(SubPx(pivot.x, kPivotRadius), SubPx(pivot.y, kPivotRadius),
               AddPx(pivot.x, kPivotRadius + 1), AddPx(pivot.y, kPivotRadius + 1));
}

void CLobrix::DrawFollower(Surface& dc) const {
    if (IsOscillating(Follower)) {
        DrawArm(dc);
        return;
    }
    const double s = Display.CamScale;
    const double lift = MotionAt(Display.Theta).y;
    const int xf = AddPx(Display.CentreX, RoundInt(c * s));
    const int yf = SubPx(Display.CentreY, RoundInt((lift + Profile.Y0) * s));
    SurfaceStateGuard guard(dc);
    const ColorRef colour = SlotColour(Color[2]);
    dc.SelectPen(Pen::Solid(1, colour));
    dc.SelectBrush(Display.Fill[2] != 0 ? Brush::Solid(colour) : Brush::None());
    if (IsFlatFace(Follower)) {
        // The face spans the whole cam: 2 hw + 1 pixels.
        const int hw = RoundInt(Profile.MaxRadius * s);
        dc.MoveTo(SubPx(xf, hw), yf);
        dc.LineTo(AddPx(AddPx(xf, hw), 1), yf);
    } else if (Rr > 0) {
        const int r = RoundInt(Rr * s);
        dc.Ellipse(SubPx(xf, r), SubPx(yf, r), AddPx(AddPx(xf, r), 1), AddPx(AddPx(yf, r), 1));
    }
    // The stem is LinkLen pixels whatever the cam scale; slot 3's Fill is its pen width.
    dc.SelectPen(Pen::Solid(Display.Fill[3], SlotColour(Color[3])));
    dc.MoveTo(xf, yf);
    dc.LineTo(xf, SubPx(yf, RoundInt(LinkLen)));
}
