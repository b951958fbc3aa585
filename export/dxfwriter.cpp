// dxflib writes to a file name of its own choosing only, so the drawing goes to a private
// temporary file first and its bytes then go through the archive's safe save.
#include "export/dxfwriter.h"

#include "platform/archive.h"

#include <dl_dxf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace cam_export {

namespace {

// A layer's name is used twice, once for its entry in the layer table and once for the entities
// drawn on it, so both take it from the same constant.
struct Layer {
    const char* name;
    int color; // AutoCAD colour index
};
constexpr Layer kContour{"CONTOUR", 7}; // white on dark, black on light backgrounds
constexpr Layer kPitch{"PITCH", 3};     // green
constexpr Layer kBase{"BASE", 8};       // grey
constexpr Layer kCenter{"CENTER", 1};   // red
constexpr Layer kCutter{"CUTTER", 5};   // blue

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
    // These conditions must match the ones in the entities section below, or a curve would refer
    // to a layer that the table does not declare.
    std::vector<Layer> layers{kContour, kBase, kCenter};
    if (!shape.Pitch.empty()) layers.push_back(kPitch);
    if (!shape.Cutter.empty()) layers.push_back(kCutter);

    // The header section stays open after this call so that variables can be added up to
    // sectionEnd. Each is a pair in fixed order: group 9 names the variable, group 70 gives its
    // value.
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
    // The extra one is layer "0", written separately below. With a pitch curve and no cutter,
    // layers holds four entries and the table announces five.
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
    dw.sectionEnd();

    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
}

// A file only this process can see, removed when the writer is done with it.
class ScratchFile {
  public:
    // mkstemp creates the file and puts the chosen name into the pattern in place. If it fails,
    // path_ stays empty, which tells WriteDxf to give up and the destructor to remove nothing.
    ScratchFile() {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
        if (ec) dir = "/tmp";
        std::string pattern = (dir / "lobrix-dxf-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) return;
        ::close(fd);
        path_ = pattern;
    }
    ~ScratchFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    // A copy would hold the same path, and the first of the two to be destroyed would delete the
    // file under the other.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

} // namespace

bool WriteDxf(const CamShape& shape, platform::Archive& ar) {
    // Declared first and so destroyed last: every return below removes the file, after the streams
    // using it are gone.
    ScratchFile scratch;
    if (scratch.Path().empty()) {
        ar.Abandon();
        return false;
    }
    {
        // This scope ends the writer before the file is read back, so buffered output has reached
        // the file by then.
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(scratch.Path().c_str(), DL_Codes::AC1015));
        if (!dw) {
            ar.Abandon();
            return false;
        }
        WriteDrawing(dxf, *dw, shape);
        dw->close();
    }
    std::ifstream in(scratch.Path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without end-of-file, and is caught here.
    if (!in.good() && !in.eof()) {
        ar.Abandon();
        return false;
    }
    // Even the smallest drawing has a header, so no bytes at all counts as a failure, just like a
    // refused write.
    if (bytes.empty() || !ar.Write(bytes.data(), bytes.size())) {
        ar.Abandon();
        return false;
    }
    return true;
}

} // namespace cam_export
