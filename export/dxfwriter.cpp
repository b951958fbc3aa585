// The drawing is made by dxflib and written straight through the archive's safe save.
#include "export/dxfwriter.h"

#include "export/biarc.h"
#include "export/markings.h"
#include "platform/archive.h"

#include <dl_dxf.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <new>
#include <string>
#include <string_view>

namespace cam_export {

namespace {

struct Layer {
    const char* name;
    int color; // AutoCAD colour index
};
constexpr Layer kContour{"CONTOUR", 7}; // white on dark, black on light backgrounds
constexpr Layer kPitch{"PITCH", 3};     // green
constexpr Layer kBase{"BASE", 8};       // grey
constexpr Layer kCenter{"CENTER", 1};   // red
constexpr Layer kCutter{"CUTTER", 5};   // blue
constexpr Layer kPivot{"PIVOT", 6};     // magenta: an oscillating follower's pivot
constexpr Layer kMark{"MARK", 6};       // magenta

constexpr int kInsUnitsMillimetres = 4;
constexpr int kDefaultLineweight = -3;

DL_Attributes OnLayer(const Layer& layer) {
    return DL_Attributes(layer.name, 256 /* BYLAYER */, -1, "BYLAYER", 1.0);
}

void WriteClosedPolyline(DL_Dxf& dxf, DL_WriterA& dw, const Layer& layer, const Polyline& p) {
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(p.size()), 0, 0, 1 /* closed */),
                      OnLayer(layer));
    for (const Vertex& v : p)
        dxf.writeVertex(dw, DL_VertexData(v.x, v.y, 0.0, 0.0));
    dxf.writePolylineEnd(dw);
}

void WriteBulgedPolyline(DL_Dxf& dxf, DL_WriterA& dw, const Layer& layer, const ArcPath& p) {
    dxf.writePolyline(dw,
                      DL_PolylineData(static_cast<int>(p.Vertices.size()), 0, 0, p.Closed ? 1 : 0),
                      OnLayer(layer));
    for (const ArcVertex& v : p.Vertices)
        dxf.writeVertex(dw, DL_VertexData(v.x, v.y, 0.0, v.bulge));
    dxf.writePolylineEnd(dw);
}

// An ARC runs counter-clockwise from its first angle to its second, degrees.
void WriteSegment(DL_Dxf& dxf, DL_WriterA& dw, const Layer& layer, const ArcSegment& s) {
    double cx, cy, r;
    if (!s.Circle(cx, cy, r)) {
        dxf.writeLine(dw, DL_LineData(s.x0, s.y0, 0.0, s.x1, s.y1, 0.0), OnLayer(layer));
        return;
    }
    double a0 = std::atan2(s.y0 - cy, s.x0 - cx) * RadToDeg;
    double a1 = std::atan2(s.y1 - cy, s.x1 - cx) * RadToDeg;
    if (s.bulge < 0) std::swap(a0, a1);
    dxf.writeArc(dw, DL_ArcData(cx, cy, 0.0, r, a0, a1), OnLayer(layer));
}

void WriteArcEntities(DL_Dxf& dxf, DL_WriterA& dw, const Layer& layer, const ArcPath& p) {
    const std::size_t n = p.Closed ? p.Vertices.size() : p.Vertices.size() - 1;
    for (std::size_t i = 0; i < n; ++i)
        WriteSegment(dxf, dw, layer, SegmentOf(p, i));
}

void WriteCurve(DL_Dxf& dxf, DL_WriterA& dw, const Layer& layer, const CamShape& shape,
                const Polyline& chords, const ArcPath& arcs) {
    switch (shape.Entities) {
    case DxfEntities::Chords:
        WriteClosedPolyline(dxf, dw, layer, chords);
        return;
    case DxfEntities::Bulges:
        WriteBulgedPolyline(dxf, dw, layer, arcs);
        return;
    case DxfEntities::Arcs:
        WriteArcEntities(dxf, dw, layer, arcs);
        return;
    }
}

void WriteMarks(DL_Dxf& dxf, DL_WriterA& dw, const CamShape& shape) {
    const Markings m = MarkingsOf(shape);
    dxf.writeLine(dw, DL_LineData(0.0, 0.0, 0.0, m.reference.x, m.reference.y, 0.0),
                  OnLayer(kMark));
    WriteSegment(dxf, dw, kMark, m.arrow);
    for (const ArcSegment& head : m.head)
        WriteSegment(dxf, dw, kMark, head);
    if (m.boreRadius > 0)
        dxf.writeCircle(dw, DL_CircleData(0.0, 0.0, 0.0, m.boreRadius), OnLayer(kMark));
}

void WriteDrawing(DL_Dxf& dxf, DL_WriterA& dw, const CamShape& shape) {
    const bool marks = shape.Entities != DxfEntities::Chords;
    std::vector<Layer> layers{kContour, kBase, kCenter};
    if (!shape.Pitch.empty()) layers.push_back(kPitch);
    if (!shape.Cutter.empty()) layers.push_back(kCutter);
    if (shape.Pivot) layers.push_back(kPivot);
    if (marks) layers.push_back(kMark);

    dxf.writeHeader(dw);
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, kInsUnitsMillimetres);
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, 1); // metric
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers(static_cast<int>(layers.size()) + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0),
                   DL_Attributes("", 7, kDefaultLineweight, "CONTINUOUS", 1.0));
    for (const Layer& l : layers)
        dxf.writeLayer(dw, DL_LayerData(l.name, 0),
                       DL_Attributes("", l.color, kDefaultLineweight, "CONTINUOUS", 1.0));
    dw.tableEnd();
    // The dimension style refers to the text style by handle, which dxflib takes only from a
    // style named "Standard".
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();

    dw.sectionEntities();
    WriteCurve(dxf, dw, kContour, shape, shape.Contour, shape.ContourArcs);
    if (!shape.Pitch.empty()) WriteCurve(dxf, dw, kPitch, shape, shape.Pitch, shape.PitchArcs);
    dxf.writeCircle(dw, DL_CircleData(0.0, 0.0, 0.0, shape.BaseRadius), OnLayer(kBase));
    dxf.writePoint(dw, DL_PointData(0.0, 0.0, 0.0), OnLayer(kCenter));
    if (!shape.Cutter.empty()) WriteCurve(dxf, dw, kCutter, shape, shape.Cutter, shape.CutterArcs);
    if (marks) WriteMarks(dxf, dw, shape);
    if (shape.Pivot)
        dxf.writePoint(dw, DL_PointData(shape.Pivot->x, shape.Pivot->y, 0.0), OnLayer(kPivot));
    dw.sectionEnd();

    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
}

// dxflib's ASCII writer (the type its write functions take) with its file stream left
// unopened, as an empty name opens nothing: every value is formatted here exactly as
// DL_WriterA formats it, into one buffer that goes to the archive in large blocks, so the
// archive sees every write and its failure.
class ArchiveDxfWriter final : public DL_WriterA {
  public:
    explicit ArchiveDxfWriter(platform::Archive& ar) : DL_WriterA("", DL_Codes::AC1015), ar_(ar) {
        buffer_.reserve(kBlock + 4096);
    }

    void dxfReal(int gc, double value) const override {
        // "%.16f" as DL_WriterA prints it (the C locale's point whatever the user's), then
        // its trimming: trailing zeros go, one digit after the point stays.
        char text[kLongestFixed];
        const std::to_chars_result r =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 16);
        std::size_t length = static_cast<std::size_t>(r.ptr - text);
        const std::string_view all(text, length);
        if (const std::size_t dot = all.find('.'); dot != std::string_view::npos)
            while (length > dot + 2 && text[length - 1] == '0')
                --length;
        Group(gc, std::string_view(text, length));
    }
    void dxfInt(int gc, int value) const override {
        char text[16];
        const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
        Group(gc, std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
    }
    void dxfHex(int gc, int value) const override {
        // "%0X": the bits as unsigned, capital digits.
        char text[16];
        const std::to_chars_result r =
            std::to_chars(text, text + sizeof text, static_cast<unsigned>(value), 16);
        for (char* c = text; c != r.ptr; ++c)
            if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
        Group(gc, std::string_view(text, static_cast<std::size_t>(r.ptr - text)));
    }
    void dxfString(int gc, const char* value) const override {
        Group(gc, value == nullptr ? std::string_view() : std::string_view(value));
    }
    void dxfString(int gc, const std::string& value) const override { Group(gc, value); }

    // Hands the rest to the archive; false when any write failed (the archive is then
    // abandoned and tells why).
    bool Finish() {
        Spill();
        return !failed_;
    }

  private:
    static constexpr std::size_t kBlock = std::size_t{1} << 20;
    // The longest "%.16f" of a double: 309 digits, the point, 16 decimals and a sign.
    static constexpr std::size_t kLongestFixed = 330;

    // A group code right-aligned in three columns (wider ones as they are), its value, each
    // on its own line.
    void Group(int gc, std::string_view value) const {
        if (failed_) return;
        char code[16] = {' ', ' '};
        char* const digits = code + (gc < 10 ? 2 : gc < 100 ? 1 : 0);
        char* end = std::to_chars(digits, code + sizeof code - 1, gc).ptr;
        *end++ = '\n';
        buffer_.append(code, end);
        buffer_.append(value);
        buffer_.push_back('\n');
        if (buffer_.size() >= kBlock) Spill();
    }
    void Spill() const {
        if (!failed_ && !buffer_.empty() && !ar_.Write(buffer_.data(), buffer_.size()))
            failed_ = true;
        buffer_.clear();
    }

    platform::Archive& ar_;
    mutable std::string buffer_;
    mutable bool failed_ = false;
};

} // namespace

bool WriteDxf(const CamShape& shape, platform::Archive& ar) {
    bool written = false;
    try {
        DL_Dxf dxf;
        ArchiveDxfWriter dw(ar);
        WriteDrawing(dxf, dw, shape);
        written = dw.Finish();
    } catch (const std::bad_alloc&) {
        ar.Abandon(ENOMEM);
        return false;
    }
    if (!written) ar.Abandon();
    return written;
}

} // namespace cam_export
