// The drawing is written with Qt's XML stream writer rather than QSvgGenerator: the
// generator rounds every coordinate to six significant digits and sizes the page in whole
// pixels, which would move the contour by up to 0.0005 mm. Coordinates here are the
// shortest text that reads back as the same double, so the path is the sampled contour.
#include "export/svgwriter.h"

#include "base/cnumbers.h"
#include "export/biarc.h"
#include "export/markings.h"
#include "platform/archive.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <string>

namespace cam_export {

namespace {

constexpr double kMargin = 2.0;     // mm round the drawing
constexpr double kLineWidth = 0.1;  // mm
constexpr double kCentreMark = 2.0; // mm, half the length of each arm of the centre cross
constexpr const char* kContourFill = "#dbe8f6";

void AppendNumber(std::string& out, double v) {
    cnum::AppendShortest(out, v == 0 ? 0.0 : v); // no "-0"
}

std::string Number(double v) {
    std::string s;
    AppendNumber(s, v);
    return s;
}

std::string PathData(const Polyline& p) {
    std::string d;
    d.reserve(p.size() * 40);
    for (std::size_t i = 0; i < p.size(); ++i) {
        d += i == 0 ? "M " : " L ";
        AppendNumber(d, p[i].x);
        d += ' ';
        AppendNumber(d, p[i].y);
    }
    d += " Z";
    return d;
}

// One arc or line of a path, from where the pen is; y up in the path's own frame, so a
// counter-clockwise arc (positive bulge) has the positive-angle sweep flag.
void AppendSegment(std::string& d, const ArcSegment& s) {
    double cx, cy, r;
    if (!s.Circle(cx, cy, r)) {
        d += " L ";
    } else {
        d += " A ";
        AppendNumber(d, r);
        d += ' ';
        AppendNumber(d, r);
        d += std::fabs(s.bulge) > 1 ? " 0 1 " : " 0 0 ";
        d += s.bulge > 0 ? "1 " : "0 ";
    }
    AppendNumber(d, s.x1);
    d += ' ';
    AppendNumber(d, s.y1);
}

std::string PathData(const ArcPath& p) {
    std::string d;
    if (p.Vertices.empty()) return d;
    d.reserve(p.Vertices.size() * 80);
    d += "M ";
    AppendNumber(d, p.Vertices[0].x);
    d += ' ';
    AppendNumber(d, p.Vertices[0].y);
    const std::size_t n = p.Closed ? p.Vertices.size() : p.Vertices.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        AppendSegment(d, SegmentOf(p, i));
    if (p.Closed) d += " Z";
    return d;
}

std::string CurveData(const CamShape& shape, const Polyline& chords, const ArcPath& arcs) {
    return shape.Entities == DxfEntities::Chords ? PathData(chords) : PathData(arcs);
}

struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    void Add(const Polyline& p) {
        for (const Vertex& v : p)
            Add(v.x, v.y);
    }
};

void Attr(QXmlStreamWriter& w, const char* name, const std::string& value) {
    w.writeAttribute(QString::fromLatin1(name), QString::fromStdString(value));
}

void BeginLayer(QXmlStreamWriter& w, const char* id, const char* stroke, const char* fill) {
    w.writeStartElement(QStringLiteral("g"));
    Attr(w, "id", id);
    Attr(w, "fill", fill);
    Attr(w, "stroke", stroke);
    Attr(w, "stroke-width", Number(kLineWidth));
    Attr(w, "stroke-linejoin", "round");
}

void PathLayer(QXmlStreamWriter& w, const char* id, const char* stroke, const char* fill,
               const std::string& d) {
    BeginLayer(w, id, stroke, fill);
    w.writeEmptyElement(QStringLiteral("path"));
    Attr(w, "d", d);
    w.writeEndElement();
}

void MarkLayer(QXmlStreamWriter& w, const CamShape& shape) {
    const Markings m = MarkingsOf(shape);
    std::string d = "M 0 0 L ";
    AppendNumber(d, m.reference.x);
    d += ' ';
    AppendNumber(d, m.reference.y);
    for (const ArcSegment* s : {&m.arrow, &m.head[0], &m.head[1]}) {
        d += " M ";
        AppendNumber(d, s->x0);
        d += ' ';
        AppendNumber(d, s->y0);
        AppendSegment(d, *s);
    }
    BeginLayer(w, "MARK", "#ff00ff", "none");
    w.writeEmptyElement(QStringLiteral("path"));
    Attr(w, "d", d);
    if (m.boreRadius > 0) {
        w.writeEmptyElement(QStringLiteral("circle"));
        Attr(w, "cx", "0");
        Attr(w, "cy", "0");
        Attr(w, "r", Number(m.boreRadius));
    }
    w.writeEndElement();
}

} // namespace

bool WriteSvg(const CamShape& shape, platform::Archive& ar) {
    Box box;
    box.Add(-shape.BaseRadius, -shape.BaseRadius);
    box.Add(shape.BaseRadius, shape.BaseRadius);
    box.Add(shape.Contour);
    box.Add(shape.Pitch);
    box.Add(shape.Cutter);
    if (shape.Entities != DxfEntities::Chords) {
        const CurvePoint end = MarkingsOf(shape).reference;
        box.Add(end.x, end.y);
    }
    const double width = box.maxX - box.minX + 2 * kMargin;
    const double height = box.maxY - box.minY + 2 * kMargin;

    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("svg"));
    w.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    Attr(w, "version", "1.1");
    Attr(w, "width", Number(width) + "mm");
    Attr(w, "height", Number(height) + "mm");
    // Cam y points up: the drawing is mirrored below, so the viewBox is in flipped y.
    Attr(w, "viewBox",
         Number(box.minX - kMargin) + ' ' + Number(-box.maxY - kMargin) + ' ' + Number(width) +
             ' ' + Number(height));
    w.writeTextElement(QStringLiteral("title"), QStringLiteral("Cam contour (mm)"));

    w.writeStartElement(QStringLiteral("g"));
    Attr(w, "transform", "scale(1,-1)");
    PathLayer(w, "CONTOUR", "#000000", kContourFill,
              CurveData(shape, shape.Contour, shape.ContourArcs));

    BeginLayer(w, "BASE", "#808080", "none");
    w.writeEmptyElement(QStringLiteral("circle"));
    Attr(w, "cx", "0");
    Attr(w, "cy", "0");
    Attr(w, "r", Number(shape.BaseRadius));
    w.writeEndElement();

    if (!shape.Pitch.empty())
        PathLayer(w, "PITCH", "#008000", "none", CurveData(shape, shape.Pitch, shape.PitchArcs));
    if (!shape.Cutter.empty())
        PathLayer(w, "CUTTER", "#0000ff", "none", CurveData(shape, shape.Cutter, shape.CutterArcs));

    BeginLayer(w, "CENTER", "#ff0000", "none");
    w.writeEmptyElement(QStringLiteral("path"));
    const std::string a = Number(kCentreMark), na = Number(-kCentreMark);
    Attr(w, "d", "M " + na + " 0 L " + a + " 0 M 0 " + na + " L 0 " + a);
    w.writeEndElement();

    if (shape.Entities != DxfEntities::Chords) MarkLayer(w, shape);

    w.writeEndElement(); // the mirroring group
    w.writeEndElement(); // svg
    w.writeEndDocument();
    if (w.hasError() || !ar.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        ar.Abandon();
        return false;
    }
    return true;
}

} // namespace cam_export
