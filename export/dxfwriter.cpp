// The drawing is made by dxflib and written straight through the archive's safe save.
#include "export/dxfwriter.h"

#include "platform/archive.h"

#include <dl_dxf.h>

#include <cerrno>
#include <charconv>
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

constexpr int kInsUnitsMillimetres = 4;
constexpr int kDefaultLineweight = -3;

// Colour 256, width -1 and line type BYLAYER all defer to the layer, so an entity carries no look
// of its own. Changing the colour in kPitch, for example, recolours the pitch curve through the
// layer table alone.
DL_Attributes OnLayer(const Layer& layer) {
    return DL_Attributes(layer.name, 256 /* BYLAYER */, -1, "BYLAYER", 1.0);
}

// The closed flag draws the last side back to the first vertex, which is why the points must not
// repeat the start. The zero bulge on each vertex keeps the sides straight, as the chord tolerance
// assumes.
void WriteClosedPolyline(DL_Dxf& dxf, DL_WriterA& dw, const Layer& layer, const Polyline& p) {
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(p.size()), 0, 0, 1 /* closed */),
                      OnLayer(layer));
    for (const Vertex& v : p)
        dxf.writeVertex(dw, DL_VertexData(v.x, v.y, 0.0, 0.0));
    dxf.writePolylineEnd(dw);
}

void WriteDrawing(DL_Dxf& dxf, DL_WriterA& dw, const CamShape& shape) {
    std::vector<Layer> layers{kContour, kBase, kCenter};
    if (!shape.Pitch.empty()) layers.push_back(kPitch);
    if (!shape.Cutter.empty()) layers.push_back(kCutter);
    if (shape.Pivot) layers.push_back(kPivot);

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
    WriteClosedPolyline(dxf, dw, kContour, shape.Contour);
    if (!shape.Pitch.empty()) WriteClosedPolyline(dxf, dw, kPitch, shape.Pitch);
    dxf.writeCircle(dw, DL_CircleData(0.0, 0.0, 0.0, shape.BaseRadius), OnLayer(kBase));
    dxf.writePoint(dw, DL_PointData(0.0, 0.0, 0.0), OnLayer(kCenter));
    if (!shape.Cutter.empty()) WriteClosedPolyline(dxf, dw, kCutter, shape.Cutter);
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
