// The plate solid through OpenCASCADE: faces from the outlines, a prism of each, the hub
// fused on; STEP through its writer, STL from its mesh. The only file that includes
// OpenCASCADE, so its headers are parsed once; the code of the solid module, reached through
// its entry (export/solidmodule.h).
#include "export/solidmodule.h"

#include "export/solidplane.h"
#include "model/lobrix.h"
#include "platform/archive.h"

#include <APIHeaderSection_MakeHeader.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <StepBasic_Product.hxx>
#include <StepData_StepModel.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

struct cam_export::PlateSolid::Impl {
    TopoDS_Shape shape;
};

namespace cam_export {

namespace {

using Solid = PlateSolid::Impl;

// Vertices closer than this are one: OpenCASCADE's own confusion distance, 1e-7 mm.
constexpr double kSame = 1e-7;

// The closed path as a wire in the plane z = 0, counter-clockwise or clockwise as asked.
TopoDS_Wire MakeWire(const ArcPath& given, bool counterClockwise) {
    const ArcPath path = (SignedArea(given) > 0) == counterClockwise ? given : Reversed(given);
    // Shared vertices, so that each edge starts exactly where the one before ends.
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < path.Vertices.size(); ++i) {
        const ArcVertex& v = path.Vertices[i];
        const ArcVertex& next = path.Vertices[(i + 1) % path.Vertices.size()];
        if (std::hypot(next.x - v.x, next.y - v.y) > kSame) kept.push_back(i);
    }
    std::vector<TopoDS_Vertex> vertices;
    vertices.reserve(kept.size());
    for (std::size_t i : kept)
        vertices.push_back(
            BRepBuilderAPI_MakeVertex(gp_Pnt(path.Vertices[i].x, path.Vertices[i].y, 0.0)));
    BRepBuilderAPI_MakeWire wire;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const TopoDS_Vertex& v0 = vertices[k];
        const TopoDS_Vertex& v1 = vertices[(k + 1) % kept.size()];
        // The segment from a kept vertex runs to the next kept one (a dropped vertex lay on it).
        ArcVertex from = path.Vertices[kept[k]];
        const ArcVertex& to = path.Vertices[kept[(k + 1) % kept.size()]];
        ArcPath one{{from, {to.x, to.y, 0.0}}, false};
        const ArcSegment s = SegmentOf(one, 0);
        if (s.IsLine()) {
            wire.Add(BRepBuilderAPI_MakeEdge(v0, v1).Edge());
        } else {
            GC_MakeArcOfCircle arc(gp_Pnt(s.x0, s.y0, 0), gp_Pnt(s.mx, s.my, 0),
                                   gp_Pnt(s.x1, s.y1, 0));
            wire.Add(BRepBuilderAPI_MakeEdge(arc.Value(), v0, v1).Edge());
        }
    }
    return wire.Wire();
}

// The region inside `outer` and outside `hole` (when it has vertices), as a face in z = 0.
TopoDS_Face MakeFace(const ArcPath& outer, const ArcPath& hole) {
    BRepBuilderAPI_MakeFace face(gp_Pln(gp::XOY()), MakeWire(outer, true), true);
    if (!hole.Vertices.empty()) face.Add(MakeWire(hole, false));
    return face.Face();
}

// The face swept from z = 0 up to `height`.
TopoDS_Shape Prism(const TopoDS_Face& face, double height) {
    return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, height)).Shape();
}

// The full BRepCheck_Analyzer is left to the tests: it compares every pair of a face's edges,
// half a second for a contour of a thousand chords, while the outlines are known simple.
bool OneSolid(const TopoDS_Shape& shape) {
    int solids = 0;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next())
        ++solids;
    return solids == 1;
}

// OpenCASCADE reports on standard output by default; the writers' reports are not ours to
// print.
void Quiet() {
    static const bool done = [] {
        Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
        return true;
    }();
    (void)done;
}

// CheckPlate has passed.
PlateError Build(const PlateLayout& layout, Solid*& made) {
    Quiet();
    made = nullptr;
    PlateError error;
    const CamPlate& p = layout.Plate;
    try {
        const ArcPath bore = BoreOutline(layout);
        TopoDS_Shape shape;
        if (p.HubDiameter > 0) {
            // The plate round the hub and the hub's core through the plate: their only common
            // faces are the hub's cylinder, so the fusion need not cut the contour's faces.
            const ArcPath hub = CircleOutline(0.5 * p.HubDiameter);
            BRepAlgoAPI_Fuse fuse(Prism(MakeFace(layout.Contour, hub), p.Thickness),
                                  Prism(MakeFace(hub, bore), p.Thickness + p.HubLength));
            if (!fuse.IsDone()) throw Standard_Failure("fuse");
            shape = fuse.Shape();
        } else {
            shape = Prism(MakeFace(layout.Contour, bore), p.Thickness);
        }
        if (!OneSolid(shape)) throw Standard_Failure("invalid");
        made = new Solid{shape};
    } catch (const Standard_Failure&) {
        error.kind = PlateError::ModelFailed;
    }
    return error;
}

void Destroy(Solid* solid) {
    delete solid;
}

// The bytes of a file the writer made, into the archive.
bool CopyInto(const std::string& path, platform::Archive& ar) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    return !in.bad() && ar.Write(bytes.data(), bytes.size());
}

// A private file for a writer that only writes to a path; removed when done.
class ScratchFile {
  public:
    explicit ScratchFile(const char* suffix) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lobrix-XXXXXX").string();
        pattern += suffix;
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
        if (fd >= 0) {
            close(fd);
            path_ = name.data();
        }
    }
    ~ScratchFile() {
        if (!path_.empty()) std::remove(path_.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Letters, digits, blanks and "._-" kept, anything else (bytes of other scripts among them) as
// "_"; "cam" for nothing left.
std::string AsciiName(const std::string& name) {
    std::string out;
    for (const char c : name)
        out += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '.' || c == '_' || c == '-'
                   ? c
                   : '_';
    return out.find_first_not_of('_') == std::string::npos ? "cam" : out;
}

// The archive is abandoned by the caller on false.
bool Step(const Solid& solid, const std::string& name, platform::Archive& ar) {
    Quiet();
    bool ok = false;
    try {
        ScratchFile file(".stp");
        STEPControl_Writer writer;
        // Set for each file: the writer reads them when it transfers.
        Interface_Static::SetCVal("write.step.schema", "AP214IS");
        Interface_Static::SetCVal("write.step.unit", "MM");
        Interface_Static::SetCVal("xstep.cascade.unit", "MM");
        Interface_Static::SetCVal("write.step.product.name", name.c_str());
        // No curves on surfaces: every face is a plane or a cylinder, whose edges readers
        // place from the 3D curves; they would double the file and its time.
        Interface_Static::SetIVal("write.surfacecurve.mode", 0);
        if (!file.Path().empty() &&
            writer.Transfer(solid.shape, STEPControl_ManifoldSolidBrep) == IFSelect_RetDone) {
            // A fixed time stamp: the same design gives the same bytes, from the program
            // and from the command line alike.
            APIHeaderSection_MakeHeader header(writer.Model());
            header.SetTimeStamp(new TCollection_HAsciiString("2000-01-01T00:00:00"));
            header.SetAuthorValue(1, new TCollection_HAsciiString("Lobrix"));
            header.SetOrganizationValue(1, new TCollection_HAsciiString("Lobrix"));
            // The translator numbers its products across the process ("cam 1", "cam 2"):
            // the name is set on the product itself, in plain ASCII as the format's strings
            // are without their escapes.
            const Handle(StepData_StepModel) model = writer.Model();
            const Handle(TCollection_HAsciiString) product =
                new TCollection_HAsciiString(AsciiName(name).c_str());
            for (int i = 1; i <= model->NbEntities(); ++i)
                if (const Handle(StepBasic_Product) p =
                        Handle(StepBasic_Product)::DownCast(model->Value(i));
                    !p.IsNull()) {
                    p->SetId(product);
                    p->SetName(product);
                }
            ok = writer.Write(file.Path().c_str()) == IFSelect_RetDone && CopyInto(file.Path(), ar);
        }
    } catch (const Standard_Failure&) {
        ok = false;
    }
    return ok;
}

void PutFloats(std::string& out, std::initializer_list<double> values) {
    for (double v : values) {
        const float f = static_cast<float>(v);
        char bytes[sizeof f];
        std::memcpy(bytes, &f, sizeof f);
        out.append(bytes, sizeof f);
    }
}

bool Stl(const Solid& solid, double tolerance, platform::Archive& ar) {
    static_assert(std::endian::native == std::endian::little, "STL is little-endian");
    bool ok = false;
    try {
        const TopoDS_Shape& shape = solid.shape;
        // Absolute deflection in mm; the angle only bounds the facets of large arcs.
        BRepMesh_IncrementalMesh mesh(shape, tolerance, false, 0.5, false);
        std::string body;
        std::uint32_t count = 0;
        ok = mesh.IsDone();
        for (TopExp_Explorer e(shape, TopAbs_FACE); ok && e.More(); e.Next()) {
            const TopoDS_Face& face = TopoDS::Face(e.Current());
            TopLoc_Location loc;
            const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, loc);
            if (tri.IsNull()) {
                ok = false;
                break;
            }
            const bool reversed = face.Orientation() == TopAbs_REVERSED;
            for (int t = 1; t <= tri->NbTriangles(); ++t) {
                int i1, i2, i3;
                tri->Triangle(t).Get(i1, i2, i3);
                if (reversed) std::swap(i2, i3);
                const gp_Pnt a = tri->Node(i1).Transformed(loc.Transformation());
                const gp_Pnt b = tri->Node(i2).Transformed(loc.Transformation());
                const gp_Pnt c = tri->Node(i3).Transformed(loc.Transformation());
                gp_Vec n = gp_Vec(a, b).Crossed(gp_Vec(a, c));
                if (n.Magnitude() > 0) n.Normalize();
                PutFloats(body, {n.X(), n.Y(), n.Z(), a.X(), a.Y(), a.Z(), b.X(), b.Y(), b.Z(),
                                 c.X(), c.Y(), c.Z()});
                body.append(2, '\0');
                ++count;
            }
        }
        if (ok) {
            std::string head = "Lobrix cam plate, binary STL, mm";
            head.resize(80, ' ');
            char n[4];
            std::memcpy(n, &count, sizeof n);
            head.append(n, sizeof n);
            ok = ar.WriteString(head) && ar.WriteString(body);
        }
    } catch (const Standard_Failure&) {
        ok = false;
    }
    return ok;
}

const SolidEntry kEntry = {Build, Destroy, Step, Stl};

} // namespace

} // namespace cam_export

extern "C" __attribute__((visibility("default"))) const SolidEntry* lobrix_solid_entry() {
    return &cam_export::kEntry;
}
