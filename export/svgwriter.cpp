// The drawing is written with Qt's XML stream writer rather than QSvgGenerator: the
// generator rounds every coordinate to six significant digits and sizes the page in whole
// pixels, which would move the contour by up to 0.0005 mm. Coordinates here are the
// shortest text that reads back as the same double, so the path is the sampled contour.
#include "export/svgwriter.h"

#include "base/cnumbers.h"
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
               const Polyline& p) {
    BeginLayer(w, id, stroke, fill);
    w.writeEmptyElement(QStringLiteral("path"));
    Attr(w, "d", PathData(p));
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
    PathLayer(w, "CONTOUR", "#000000", kContourFill, shape.Contour);

    BeginLayer(w, "BASE", "#808080", "none");
    w.writeEmptyElement(QStringLiteral("circle"));
    Attr(w, "cx", "0");
    Attr(w, "cy", "0");
    Attr(w, "r", Number(shape.BaseRadius));
    w.writeEndElement();

    if (!shape.Pitch.empty()) PathLayer(w, "PITCH", "#008000", "none", shape.Pitch);
    if (!shape.Cutter.empty()) PathLayer(w, "CUTTER", "#0000ff", "none", shape.Cutter);

    BeginLayer(w, "CENTER", "#ff0000", "none");
    w.writeEmptyElement(QStringLiteral("path"));
    const std::string a = Number(kCentreMark), na = Number(-kCentreMark);
    Attr(w, "d", "M " + na + " 0 L " + a + " 0 M 0 " + na + " L 0 " + a);
    w.writeEndElement();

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
