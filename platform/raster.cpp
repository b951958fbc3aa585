// The pixel rules of the drawing surface: thin lines, outlines and fills are rasterised here
// so the end pixel, the exclusive box edges and the restoring XOR hold exactly.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace platform {

std::optional<SegmentPart> ClipSegment(long double x0, long double y0, long double dx,
                                       long double dy, const ClipBox& box) {
    SegmentPart part;
    auto edge = [&](long double p, long double q) {
        if (p == 0) return q >= 0;
        const long double t = q / p;
        if (p < 0) {
            if (t > part.t1) return false;
            part.t0 = std::max(part.t0, t);
        } else {
            if (t < part.t0) return false;
            part.t1 = std::min(part.t1, t);
        }
        return true;
    };
    if (!edge(-dx, x0 - box.left) || !edge(dx, box.right - x0) || !edge(-dy, y0 - box.top) ||
        !edge(dy, box.bottom - y0))
        return std::nullopt;
    return part;
}

namespace {

using ll = long long;

// Coordinates are clipped geometrically to this box before any pixel arithmetic, so every
// product below fits in 64 bits; a figure this large differs inside the image from the
// unclipped one by far less than a pixel.
constexpr ll kLimit = 1LL << 29;
// Rows with more polygon crossings than this are filled by a parity sweep.
constexpr std::size_t kSortedCrossings = 64;

struct LPoint {
    ll x, y;
};

ll CeilDiv(ll n, ll d) { // d > 0
    ll q = n / d;
    if (n % d != 0 && n > 0) ++q;
    return q;
}

bool InLimit(ll v) {
    return v >= -kLimit && v <= kLimit;
}

ll ClampLimit(long double v) {
    if (!(v >= -static_cast<long double>(kLimit))) return -kLimit;
    if (v > static_cast<long double>(kLimit)) return kLimit;
    return std::llround(v);
}

// Clips to the limit box; false when nothing of the segment is inside.
bool ClipToLimit(ll& x0, ll& y0, ll& x1, ll& y1) {
    if (InLimit(x0) && InLimit(y0) && InLimit(x1) && InLimit(y1)) return true;
    const long double fx0 = static_cast<long double>(x0), fy0 = static_cast<long double>(y0);
    const long double dx = static_cast<long double>(x1) - fx0;
    const long double dy = static_cast<long double>(y1) - fy0;
    const long double lim = static_cast<long double>(kLimit);
    const std::optional<SegmentPart> part = ClipSegment(fx0, fy0, dx, dy, {-lim, -lim, lim, lim});
    if (!part) return false;
    const ll nx0 = ClampLimit(fx0 + part->t0 * dx), ny0 = ClampLimit(fy0 + part->t0 * dy);
    const ll nx1 = ClampLimit(fx0 + part->t1 * dx), ny1 = ClampLimit(fy0 + part->t1 * dy);
    x0 = nx0;
    y0 = ny0;
    x1 = nx1;
    y1 = ny1;
    return true;
}

// Direct pixel access with the current raster operation.
struct Raster {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0; // in pixels
    ll w = 0, h = 0;
    bool xorOp = false;

    Raster(const PixelBuffer& buffer, bool x) : xorOp(x) {
        if (buffer.bits == nullptr) return;
        bits = buffer.bits;
        stride = buffer.stride;
        w = buffer.width;
        h = buffer.height;
    }
    void Put(ll x, ll y, std::uint32_t c) {
        std::uint32_t& p = bits[y * stride + x];
        p = xorOp ? (p ^ c) : (0xFF000000u | c);
    }
    void PutClipped(ll x, ll y, std::uint32_t c) {
        if (x >= 0 && x < w && y >= 0 && y < h) Put(x, y, c);
    }
    // Pixels x0 <= x < x1 of row y.
    void Span(ll x0, ll x1, ll y, std::uint32_t c) {
        if (y < 0 || y >= h) return;
        x0 = std::max<ll>(x0, 0);
        x1 = std::min(x1, w);
        if (x0 >= x1) return;
        std::uint32_t* p = bits + y * stride + x0;
        std::uint32_t* const end = bits + y * stride + x1;
        if (xorOp) {
            for (; p != end; ++p)
                *p ^= c;
        } else {
            std::fill(p, end, 0xFF000000u | c);
        }
    }
};

// Steps i = lo .. hi along the major axis with the minor offset
// q(i) = ceil((2 i d - a) / (2 a)), |d| <= a, kept exactly by a running remainder; put(i, q)
// returns false to stop early.
template <typename Put> void WalkLine(ll lo, ll hi, ll d, ll a, Put&& put) {
    if (lo > hi) return;
    const ll D = 2 * a;
    const ll N = 2 * lo * d - a;
    ll q = CeilDiv(N, D);
    ll rem = q * D - N; // 0 <= rem < D
    const ll step = 2 * d;
    for (ll i = lo;; ++i) {
        if (!put(i, q) || i == hi) break;
        rem -= step;
        if (rem < 0) {
            ++q;
            rem += D;
        } else if (rem >= D) {
            --q;
            rem -= D;
        }
    }
}

// A one-pixel line from (x0, y0) to (x1, y1) without its end pixel. Each pixel lies on the
// nearest grid line to the ideal line, ties towards smaller coordinates, so the pixels do
// not depend on which end the line starts from (apart from the end left out).
void ThinLine(Raster& r, ll x0, ll y0, ll x1, ll y1, std::uint32_t c) {
    if (r.w == 0 || !ClipToLimit(x0, y0, x1, y1)) return;
    const ll dx = x1 - x0, dy = y1 - y0;
    const ll adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (adx == 0 && ady == 0) return;
    if (adx >= ady) {
        const ll sx = dx > 0 ? 1 : -1;
        ll lo = 0, hi = adx - 1;
        if (sx > 0) {
            lo = std::max(lo, -x0);
            hi = std::min(hi, r.w - 1 - x0);
        } else {
            lo = std::max(lo, x0 - (r.w - 1));
            hi = std::min(hi, x0);
        }
        WalkLine(lo, hi, dy, adx, [&](ll i, ll q) {
            const ll y = y0 + q;
            if (y >= 0 && y < r.h) {
                r.Put(x0 + sx * i, y, c);
                return true;
            }
            return !((dy > 0 && y >= r.h) || (dy < 0 && y < 0)); // left the image for good
        });
    } else {
        const ll sy = dy > 0 ? 1 : -1;
        ll lo = 0, hi = ady - 1;
        if (sy > 0) {
            lo = std::max(lo, -y0);
            hi = std::min(hi, r.h - 1 - y0);
        } else {
            lo = std::max(lo, y0 - (r.h - 1));
            hi = std::min(hi, y0);
        }
        WalkLine(lo, hi, dx, ady, [&](ll j, ll q) {
            const ll x = x0 + q;
            if (x >= 0 && x < r.w) {
                r.Put(x, y0 + sy * j, c);
                return true;
            }
            return !((dx > 0 && x >= r.w) || (dx < 0 && x < 0));
        });
    }
}

// Sutherland-Hodgman against the limit box, for fills whose vertices lie beyond it.
std::vector<LPoint> ClipPolygonToLimit(const Point* points, int count) {
    struct FP {
        long double x, y;
    };
    std::vector<FP> in(static_cast<std::size_t>(count)), out;
    for (int i = 0; i < count; ++i)
        in[static_cast<std::size_t>(i)] = {static_cast<long double>(points[i].x),
                                           static_cast<long double>(points[i].y)};
    const long double lim = static_cast<long double>(kLimit);
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 bound x, 2 and 3 bound y; even sides from below, odd from above.
        const bool onX = side < 2;
        const long double bound = side % 2 == 0 ? -lim : lim;
        auto coord = [&](const FP& p) { return onX ? p.x : p.y; };
        auto inside = [&](const FP& p) {
            return side % 2 == 0 ? coord(p) >= bound : coord(p) <= bound;
        };
        auto cross = [&](const FP& a, const FP& b) {
            const long double t = (bound - coord(a)) / (coord(b) - coord(a));
            return FP{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        };
        out.clear();
        const std::size_t n = in.size();
        for (std::size_t i = 0; i < n; ++i) {
            const FP& cur = in[i];
            const FP& prev = in[(i + n - 1) % n];
            const bool ci = inside(cur), pi = inside(prev);
            if (ci) {
                if (!pi) out.push_back(cross(prev, cur));
                out.push_back(cur);
            } else if (pi) {
                out.push_back(cross(prev, cur));
            }
        }
        in.swap(out);
        if (in.empty()) break;
    }
    std::vector<LPoint> result;
    result.reserve(in.size());
    for (const FP& p : in)
        result.push_back({ClampLimit(p.x), ClampLimit(p.y)});
    return result;
}

// Fills the pixels whose centres lie inside the polygon (alternate rule); edges on the
// right and bottom are left out, so polygons that share an edge do not overlap.
template <typename P> void FillPolygon(Raster& r, const P* pts, std::size_t n, std::uint32_t c) {
    if (r.h == 0 || n < 3) return;
    struct Edge {
        ll xTop, yTop, dx, dy, rowEnd;
        int next;
    };
    std::vector<Edge> edges; // only edges that cross a row centre inside the image
    std::vector<int> head(static_cast<std::size_t>(r.h), -1);
    ll firstRow = r.h, lastRow = -1;
    for (std::size_t i = 0; i < n; ++i) {
        LPoint a{pts[i].x, pts[i].y}, b{pts[(i + 1) % n].x, pts[(i + 1) % n].y};
        if (a.y == b.y) continue;
        if (a.y > b.y) std::swap(a, b);
        // The edge crosses the centres of rows a.y .. b.y - 1.
        const ll rowStart = std::max<ll>(a.y, 0);
        const ll rowEnd = std::min(b.y, r.h) - 1;
        if (rowStart > rowEnd) continue;
        const int index = static_cast<int>(edges.size());
        edges.push_back(
            {a.x, a.y, b.x - a.x, b.y - a.y, rowEnd, head[static_cast<std::size_t>(rowStart)]});
        head[static_cast<std::size_t>(rowStart)] = index;
        firstRow = std::min(firstRow, rowStart);
        lastRow = std::max(lastRow, rowEnd);
    }
    std::vector<int> active;
    std::vector<ll> xs;
    std::vector<unsigned char> toggles; // one per pixel boundary of a row, when needed
    for (ll y = firstRow; y <= lastRow; ++y) {
        for (int e = head[static_cast<std::size_t>(y)]; e != -1;
             e = edges[static_cast<std::size_t>(e)].next)
            active.push_back(e);
        xs.clear();
        for (int e : active) {
            const Edge& ed = edges[static_cast<std::size_t>(e)];
            // First pixel whose centre is at or right of the crossing at y + 0.5.
            xs.push_back(ed.xTop + CeilDiv((2 * (y - ed.yTop) + 1) * ed.dx - ed.dy, 2 * ed.dy));
        }
        if (xs.size() <= kSortedCrossings) {
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
                r.Span(xs[k], xs[k + 1], y, c);
        } else {
            // Many crossings (a jagged contour): toggle the parity at each crossing and
            // sweep the row once, instead of sorting them.
            if (toggles.empty()) toggles.resize(static_cast<std::size_t>(r.w) + 1);
            std::fill(toggles.begin(), toggles.end(), 0);
            for (ll x : xs)
                toggles[static_cast<std::size_t>(std::clamp<ll>(x, 0, r.w))] ^= 1;
            bool inside = false;
            ll spanStart = 0;
            for (ll x = 0; x <= r.w; ++x) {
                if (toggles[static_cast<std::size_t>(x)] == 0) continue;
                if (inside)
                    r.Span(spanStart, x, y, c);
                else
                    spanStart = x;
                inside = !inside;
            }
        }
        active.erase(
            std::remove_if(active.begin(), active.end(),
                           [&](int e) { return edges[static_cast<std::size_t>(e)].rowEnd == y; }),
            active.end());
    }
}

// The pixels of an ellipse inscribed in a box with exclusive right and bottom edges, row
// by row. Widths are in half pixels about the doubled centre C, so odd and even boxes are
// exact: a row spans the pixels (C - half) / 2 .. (C + half) / 2.
struct EllipseRows {
    ll t, W, H, C, D;
    bool exact;

    EllipseRows(ll l, ll top, ll w, ll h)
        : t(top), W(w), H(h), C(2 * l + w - 1), D(2 * top + h - 1),
          exact(w <= 32768 && h <= 32768) {}

    // Half-pixel half width of row y, or -1 when the row is outside the box.
    ll Half(ll y) const {
        if (y < t || y >= t + H) return -1;
        const ll Y2 = 2 * y - D;
        const ll aY = Y2 < 0 ? -Y2 : Y2;
        if (aY <= 1) return W - 1; // the middle row reaches the box's sides
        const ll parity = (W - 1) & 1;
        ll m;
        if (exact) {
            // Pixel centres with (2dx)^2 H^2 + (2dy)^2 W^2 <= W^2 H^2 are inside.
            const ll rhs = W * W * (H * H - Y2 * Y2);
            const ll hh = H * H;
            m = static_cast<ll>(std::sqrt(static_cast<double>(rhs) / static_cast<double>(hh)));
            while (m > 0 && m * m * hh > rhs)
                --m;
            while ((m + 1) * (m + 1) * hh <= rhs)
                ++m;
        } else {
            const long double hd = static_cast<long double>(H);
            const long double f = static_cast<long double>(W) *
                                  std::sqrt((hd - static_cast<long double>(aY)) *
                                            (hd + static_cast<long double>(aY))) /
                                  hd;
            m = static_cast<ll>(std::floor(f));
        }
        if (((m - parity) & 1) != 0) --m;
        if (m < parity) m = parity; // the top and bottom rows keep their middle pixel(s)
        return std::min(m, W - 1);
    }
};

} // namespace

int RasterSurface::Width() const {
    return ConstPixels().width;
}
int RasterSurface::Height() const {
    return ConstPixels().height;
}

void RasterSurface::LineTo(int x, int y) {
    const Point from = pos_;
    pos_ = {x, y};
    if (pen_.style == Pen::Style::Null) return;
    if (ThinPen()) {
        Raster r(Pixels(), rop_ == RasterOp::XorPen);
        ThinLine(r, from.x, from.y, x, y, ToPixel(pen_.color & 0xFFFFFF));
    } else {
        WideSegment(from.x, from.y, x, y);
    }
}

void RasterSurface::Polyline(const Point* points, int count) {
    if (points == nullptr || count < 2 || pen_.style == Pen::Style::Null) return;
    if (ThinPen()) {
        // Each segment leaves out its end pixel, so a joint is drawn once.
        Raster r(Pixels(), rop_ == RasterOp::XorPen);
        const std::uint32_t c = ToPixel(pen_.color & 0xFFFFFF);
        for (int i = 0; i + 1 < count; ++i)
            ThinLine(r, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, c);
    } else {
        WideOutline(points, count, false);
    }
}

void RasterSurface::Polygon(const Point* points, int count) {
    if (points == nullptr || count < 2) return;
    const bool xorOp = rop_ == RasterOp::XorPen;
    if (brush_.style == Brush::Style::Solid && count >= 3) {
        Raster r(Pixels(), xorOp);
        const std::uint32_t c = ToPixel(brush_.color & 0xFFFFFF);
        try {
            bool inLimit = true;
            for (int i = 0; i < count && inLimit; ++i)
                inLimit = InLimit(points[i].x) && InLimit(points[i].y);
            if (inLimit) {
                FillPolygon(r, points, static_cast<std::size_t>(count), c);
            } else {
                const std::vector<LPoint> pts = ClipPolygonToLimit(points, count);
                FillPolygon(r, pts.data(), pts.size(), c);
            }
        } catch (const std::bad_alloc&) {
            // No room for the edge lists: the outline is still drawn.
        }
    }
    if (pen_.style == Pen::Style::Null) return;
    if (ThinPen()) {
        Raster r(Pixels(), xorOp);
        const std::uint32_t c = ToPixel(pen_.color & 0xFFFFFF);
        for (int i = 0; i < count; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % count];
            ThinLine(r, a.x, a.y, b.x, b.y, c);
        }
    } else {
        WideOutline(points, count, true);
    }
}

void RasterSurface::Ellipse(int left, int top, int right, int bottom) {
    ll l = left, t = top, r = right, b = bottom;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    const ll W = r - l, H = b - t;
    if (W <= 0 || H <= 0 || ConstPixels().bits == nullptr) return;
    const bool fill = brush_.style == Brush::Style::Solid;
    const bool pen = pen_.style == Pen::Style::Solid;
    const bool thin = pen && ThinPen();
    const bool wideOutline = pen && !thin && WideFits(l, t, r, b);
    // A wide pen that cannot be drawn wide (too far off) falls back to the thin outline.
    const bool thinOutline = pen && !wideOutline;
    Raster ras(Pixels(), rop_ == RasterOp::XorPen);
    const std::uint32_t penPixel = ToPixel(pen_.color & 0xFFFFFF);
    const std::uint32_t brushPixel = ToPixel(brush_.color & 0xFFFFFF);
    const EllipseRows rows(l, t, W, H);
    const ll y0 = std::max<ll>(t, 0), y1 = std::min(b, ras.h);
    for (ll y = y0; y < y1; ++y) {
        const ll s = rows.Half(y);
        if (s < 0) continue;
        const ll xl = (rows.C - s) / 2, xr = (rows.C + s) / 2;
        // Interior: pixels whose four neighbours are all inside; the rest is the outline.
        ll in = -1;
        const ll up = rows.Half(y - 1), down = rows.Half(y + 1);
        if (up >= 0 && down >= 0) in = std::min({s - 2, up, down});
        const bool hasInterior = in >= 0;
        const ll il = hasInterior ? (rows.C - in) / 2 : 0;
        const ll ir = hasInterior ? (rows.C + in) / 2 : -1;
        if (fill) {
            if (!pen)
                ras.Span(xl, xr + 1, y, brushPixel);
            else if (hasInterior)
                ras.Span(il, ir + 1, y, brushPixel);
        }
        if (thinOutline) {
            if (!hasInterior) {
                ras.Span(xl, xr + 1, y, penPixel);
            } else {
                ras.Span(xl, il, y, penPixel);
                ras.Span(ir + 1, xr + 1, y, penPixel);
            }
        }
    }
    if (wideOutline) WideEllipse(l, t, r, b);
}

void RasterSurface::Rectangle(int left, int top, int right, int bottom) {
    ll l = left, t = top, r = right, b = bottom;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (r - l <= 0 || b - t <= 0 || ConstPixels().bits == nullptr) return;
    const bool fill = brush_.style == Brush::Style::Solid;
    const bool pen = pen_.style == Pen::Style::Solid;
    const std::uint32_t penPixel = ToPixel(pen_.color & 0xFFFFFF);
    if (!pen) {
        // Without a pen the filled box is one pixel smaller again to the right and bottom.
        if (fill) FillSpanRect(l, t, r - 1, b - 1, brush_.color, true);
        return;
    }
    if (fill) FillSpanRect(l + 1, t + 1, r - 1, b - 1, brush_.color, true);
    if (!ThinPen() && WideFits(l, t, r, b)) {
        WideRectangle(l, t, r, b);
        return;
    }
    Raster ras(Pixels(), rop_ == RasterOp::XorPen);
    const ll y0 = std::max<ll>(t, 0), y1 = std::min(b, ras.h);
    for (ll y = y0; y < y1; ++y) {
        if (y == t || y == b - 1) {
            ras.Span(l, r, y, penPixel);
        } else {
            ras.PutClipped(l, y, penPixel);
            if (r - 1 != l) ras.PutClipped(r - 1, y, penPixel);
        }
    }
}

void RasterSurface::FillSpanRect(ll left, ll top, ll right, ll bottom, ColorRef color,
                                 bool useRop) {
    Raster ras(Pixels(), useRop && rop_ == RasterOp::XorPen);
    const std::uint32_t c = ToPixel(color & 0xFFFFFF);
    const ll y0 = std::max<ll>(top, 0), y1 = std::min(bottom, ras.h);
    for (ll y = y0; y < y1; ++y)
        ras.Span(left, right, y, c);
}

void RasterSurface::FillRect(const Rect& rect, const Brush& brush) {
    if (brush.style != Brush::Style::Solid) return;
    FillSpanRect(rect.left, rect.top, rect.right, rect.bottom, brush.color, false);
}

void RasterSurface::FillSolidRect(const Rect& rect, ColorRef color) {
    FillSpanRect(rect.left, rect.top, rect.right, rect.bottom, color, false);
}

ColorRef RasterSurface::GetPixel(int x, int y) const {
    const ConstPixelBuffer px = ConstPixels();
    if (px.bits == nullptr || x < 0 || y < 0 || x >= px.width || y >= px.height)
        return InvalidColor;
    return FromPixel(px.bits[static_cast<std::ptrdiff_t>(y) * px.stride + x]);
}

void RasterSurface::SetPixel(int x, int y, ColorRef color) {
    Raster ras(Pixels(), false);
    ras.PutClipped(x, y, ToPixel(color & 0xFFFFFF));
}

void RasterSurface::BitBlt(int x, int y, int width, int height, const Surface& source, int sx,
                           int sy) {
    if (width <= 0 || height <= 0 || ConstPixels().bits == nullptr) return;
    ll dx0 = x, dy0 = y, sx0 = sx, sy0 = sy, w = width, h = height;
    const ll shiftX = std::max({0 - dx0, 0 - sx0, 0LL});
    dx0 += shiftX;
    sx0 += shiftX;
    w -= shiftX;
    const ll shiftY = std::max({0 - dy0, 0 - sy0, 0LL});
    dy0 += shiftY;
    sy0 += shiftY;
    h -= shiftY;
    w = std::min({w, static_cast<ll>(Width()) - dx0, source.Width() - sx0});
    h = std::min({h, static_cast<ll>(Height()) - dy0, source.Height() - sy0});
    if (w <= 0 || h <= 0) return;

    Raster dst(Pixels(), false);
    const auto* rs = dynamic_cast<const RasterSurface*>(&source);
    if (rs == nullptr) {
        for (ll j = 0; j < h; ++j)
            for (ll i = 0; i < w; ++i)
                dst.Put(
                    dx0 + i, dy0 + j,
                    ToPixel(source.GetPixel(static_cast<int>(sx0 + i), static_cast<int>(sy0 + j))));
        return;
    }
    // Take the destination first: if it shared data with the source it is detached now.
    const ConstPixelBuffer src = rs->ConstPixels();
    const auto bytes = static_cast<std::size_t>(w) * sizeof(std::uint32_t);
    const bool upwards = src.bits == dst.bits && dy0 > sy0; // overlapping copy within one image
    for (ll k = 0; k < h; ++k) {
        const ll j = upwards ? h - 1 - k : k;
        std::memmove(dst.bits + (dy0 + j) * dst.stride + dx0,
                     src.bits + (sy0 + j) * src.stride + sx0, bytes);
    }
}

} // namespace platform
