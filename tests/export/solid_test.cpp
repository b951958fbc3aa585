// The plate solid read back by OpenCASCADE's own readers: the STEP as one valid solid whose
// volume and box are the outline's, worked out here from the circles' and the keyway's closed
// forms or from the exact contour; the STL watertight, with the STEP's volume within the mesh
// tolerance; and the refusals, each naming its value, leaving an existing file as it was.
#include "export/solid.h"
#include "model/analysis.h"
#include "model/lobrix.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Shape.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace {

using cam_export::ArcPath;
using cam_export::PlateError;
using cam_export::PlateLayout;
constexpr double pi = std::numbers::pi;

// A circle of radius r about (cx, cy) as arcs of the given sweeps (degrees, adding up to 360),
// counter-clockwise from angle 0.
ArcPath CircleOfArcs(double cx, double cy, double r, std::initializer_list<double> sweeps) {
    ArcPath p;
    double at = 0;
    for (double s : sweeps) {
        p.Vertices.push_back({cx + r * std::cos(at * pi / 180), cy + r * std::sin(at * pi / 180),
                              std::tan(s * pi / 180 / 4)});
        at += s;
    }
    return p;
}

// What lies beyond a bore of radius r in a keyway of width 2w and depth d from the bore's
// edge: the slot's rectangle out to r + d less the part of the disc inside it,
// integral of (r + d - sqrt(r^2 - y^2)) dy over [-w, w].
double KeywayArea(double r, double w, double d) {
    return 2 * w * (r + d) - (w * std::sqrt(r * r - w * w) + r * r * std::asin(w / r));
}

struct Box {
    double x0, y0, x1, y1; // mm, the outline's
};

struct ReadBack {
    int solids = 0;
    bool valid = false;
    double volume = 0;
    Bnd_Box box;
    TopoDS_Shape shape;
};

ReadBack ReadStep(const std::string& path) {
    ReadBack r;
    STEPControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return r;
    reader.TransferRoots();
    r.shape = reader.OneShape();
    for (TopExp_Explorer e(r.shape, TopAbs_SOLID); e.More(); e.Next())
        ++r.solids;
    r.valid = BRepCheck_Analyzer(r.shape).IsValid();
    GProp_GProps props;
    BRepGProp::VolumeProperties(r.shape, props);
    r.volume = props.Mass();
    BRepBndLib::AddOptimal(r.shape, r.box, false, false);
    return r;
}

struct Mesh {
    bool read = false;
    bool watertight = false;
    double volume = 0;
};

// OpenCASCADE's STL reader merges equal nodes; every edge must then be met by two triangles,
// once each way.
Mesh ReadStl(const std::string& path) {
    Mesh m;
    const Handle(Poly_Triangulation) t = RWStl::ReadFile(path.c_str());
    if (t.IsNull() || t->NbTriangles() == 0) return m;
    m.read = true;
    std::map<std::pair<int, int>, int> edges;
    for (int i = 1; i <= t->NbTriangles(); ++i) {
        int n[3];
        t->Triangle(i).Get(n[0], n[1], n[2]);
        for (int k = 0; k < 3; ++k)
            ++edges[{n[k], n[(k + 1) % 3]}];
        const gp_XYZ a = t->Node(n[0]).XYZ(), b = t->Node(n[1]).XYZ(), c = t->Node(n[2]).XYZ();
        m.volume += a.Dot(b.Crossed(c)) / 6;
    }
    m.watertight = true;
    for (const auto& [e, count] : edges)
        if (count != 1 || edges.count({e.second, e.first}) == 0 ||
            edges.at({e.second, e.first}) != 1)
            m.watertight = false;
    return m;
}

struct SolidCase {
    const char* name;
    ArcPath contour;
    double refDeg; // the keyway's direction
    CamPlate plate;
    double area;      // mm^2, the outline's, from its closed form
    double perimeter; // mm, of every curved outline, for the mesh's bound
    Box box;
};

void PrintTo(const SolidCase& c, std::ostream* os) {
    *os << c.name;
}

// Rounds of 50 mm from four quarter arcs, with all of bore, keyway and hub; a circle of 40 mm
// off the centre from three uneven arcs; a stadium of arcs and lines with its keyway at 30
// degrees.
const SolidCase kCases[] = {
    {"disc_with_hub",
     CircleOfArcs(0, 0, 50, {90, 90, 90, 90}),
     90,
     {8, 20, 6, 2.8, 40, 12},
     pi * 50 * 50,
     2 * pi*(50 + 10 + 20),
     {-50, -50, 50, 50}},
    {"offset_circle",
     CircleOfArcs(8, 3, 40, {100, 120, 140}),
     90,
     {5, 10, 0, 0, 0, 0},
     pi * 40 * 40,
     2 * pi*(40 + 5),
     {-32, -37, 48, 43}},
    {"stadium_keyway_at_30deg",
     ArcPath{{{20, -30, 1}, {20, 30, 0}, {-20, 30, 1}, {-20, -30, 0}}, true},
     30,
     {6, 16, 5, 2.3, 0, 0},
     pi * 30 * 30 + 40 * 60,
     2 * pi*(30 + 8),
     {-50, -30, 50, 30}},
};

class PlateSolidCase : public ::testing::TestWithParam<SolidCase> {};

TEST_P(PlateSolidCase, StepIsOneSolidOfTheOutlinesVolumeAndBox) {
    const SolidCase& c = GetParam();
    PlateLayout layout;
    layout.Contour = c.contour;
    layout.RefX = std::cos(c.refDeg * pi / 180);
    layout.RefY = std::sin(c.refDeg * pi / 180);
    layout.Plate = c.plate;
    cam_export::PlateSolid solid;
    ASSERT_EQ(cam_export::BuildPlate(layout, solid).kind, PlateError::None);
    testsupport::TempDir dir;
    for (const std::string ext : {"stp", "stl"}) {
        platform::Archive ar(dir / ("plate." + ext), platform::Archive::Mode::Store);
        ASSERT_TRUE(ext == "stp" ? cam_export::WriteStep(solid, "plate", ar)
                                 : cam_export::WriteStl(solid, layout.Tolerance, ar));
        ASSERT_TRUE(ar.Close());
    }
    const std::string step = testsupport::ReadFile(dir / "plate.stp");
    EXPECT_NE(step.find("AUTOMOTIVE_DESIGN"), std::string::npos) << "not AP214";
    EXPECT_NE(step.find("SI_UNIT(.MILLI.,.METRE.)"), std::string::npos) << "not in mm";

    const CamPlate& p = c.plate;
    const double r = p.Bore / 2, rh = p.HubDiameter / 2;
    const double key = p.KeywayWidth > 0 ? KeywayArea(r, p.KeywayWidth / 2, p.KeywayDepth) : 0;
    const double hole = pi * r * r + key;
    const double expected = (c.area - hole) * p.Thickness + (pi * rh * rh - hole) * p.HubLength;
    const ReadBack back = ReadStep(dir / "plate.stp");
    EXPECT_EQ(back.solids, 1);
    EXPECT_TRUE(back.valid);
    EXPECT_NEAR(back.volume, expected, 1e-6 * expected);
    double x0, y0, z0, x1, y1, z1;
    back.box.Get(x0, y0, z0, x1, y1, z1);
    const double boxTol = 1e-6;
    EXPECT_NEAR(x0, c.box.x0, boxTol);
    EXPECT_NEAR(y0, c.box.y0, boxTol);
    EXPECT_NEAR(x1, c.box.x1, boxTol);
    EXPECT_NEAR(y1, c.box.y1, boxTol);
    EXPECT_NEAR(z0, 0, boxTol);
    EXPECT_NEAR(z1, p.Thickness + p.HubLength, boxTol);

    // The keyway lies on the reference, from the bore's edge to its depth, and nowhere else.
    if (p.KeywayWidth > 0) {
        auto at = [&](double along, double z) {
            BRepClass3d_SolidClassifier in(
                back.shape, gp_Pnt(along * layout.RefX, along * layout.RefY, z), 1e-7);
            return in.State();
        };
        EXPECT_EQ(at(r + p.KeywayDepth / 2, p.Thickness / 2), TopAbs_OUT);
        EXPECT_EQ(at(r + p.KeywayDepth + 0.5, p.Thickness / 2), TopAbs_IN);
        EXPECT_EQ(at(-(r + p.KeywayDepth / 2), p.Thickness / 2), TopAbs_IN);
        if (p.HubLength > 0) {
            EXPECT_EQ(at(r + p.KeywayDepth / 2, p.Thickness + p.HubLength / 2), TopAbs_OUT);
        }
    }

    const Mesh mesh = ReadStl(dir / "plate.stl");
    ASSERT_TRUE(mesh.read);
    EXPECT_TRUE(mesh.watertight);
    // Facets inscribed in a curve lose at most the tolerance across each of its mm.
    EXPECT_NEAR(mesh.volume, back.volume,
                layout.Tolerance * c.perimeter * (p.Thickness + p.HubLength));
}

INSTANTIATE_TEST_SUITE_P(Outlines, PlateSolidCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

CLobrix ReadCam(const std::string& name) {
    CLobrix cam;
    platform::Archive ar(std::string(LOBRIX_SOURCE_DIR) + "/examples/" + name + ".txt",
                         platform::Archive::Mode::Load);
    EXPECT_TRUE(ar.IsOpen() && cam.ReadText(ar)) << name;
    cam.CloseTurn();
    cam.Compute();
    return cam;
}

// The exact contour's area and length by Green's theorem over a dense turn.
std::pair<double, double> ExactAreaAndLength(const CLobrix& cam) {
    constexpr int n = 100000;
    double area = 0, length = 0;
    CurvePoint a = ContourPointAt(cam, 0);
    for (int i = 1; i <= n; ++i) {
        const CurvePoint b = ContourPointAt(cam, 360.0 * i / n);
        area += 0.5 * (a.x * b.y - b.x * a.y);
        length += std::hypot(b.x - a.x, b.y - a.y);
        a = b;
    }
    return {std::fabs(area), length};
}

TEST(PlateSolid, ExampleCamIsItsContourExtruded) {
    const CLobrix cam = ReadCam("cycloid-roller");
    const CamPlate plate{10, 20, 6, 2.8, 0, 0};
    testsupport::TempDir dir;
    // Coarser than the default: a tenth of the faces, the same geometry to check.
    cam_export::ExportOptions options;
    options.Tolerance = 0.01;
    const auto result = cam_export::ExportPlateToFile(cam, cam_export::SolidFormat::Step, options,
                                                      plate, dir / "cam.step", "cam");
    ASSERT_EQ(result.error.kind, PlateError::None);
    ASSERT_TRUE(result.written);
    const ReadBack back = ReadStep(dir / "cam.step");
    EXPECT_EQ(back.solids, 1);
    EXPECT_TRUE(back.valid);
    const auto [area, length] = ExactAreaAndLength(cam);
    const double hole = pi * 10 * 10 + KeywayArea(10, 3, 2.8);
    // The outline lies within the tolerance of the exact contour, so its area does within
    // length x tolerance.
    EXPECT_NEAR(back.volume / plate.Thickness + hole, area, length * options.Tolerance);
    double x0, y0, z0, x1, y1, z1;
    back.box.Get(x0, y0, z0, x1, y1, z1);
    double ex0 = 1e9, ey0 = 1e9, ex1 = -1e9, ey1 = -1e9;
    for (int i = 0; i < 36000; ++i) {
        const CurvePoint q = ContourPointAt(cam, i / 100.0);
        ex0 = std::min(ex0, q.x), ey0 = std::min(ey0, q.y);
        ex1 = std::max(ex1, q.x), ey1 = std::max(ey1, q.y);
    }
    for (const auto& [got, want] : {std::pair{x0, ex0}, {y0, ey0}, {x1, ex1}, {y1, ey1}})
        EXPECT_NEAR(got, want, options.Tolerance);
    EXPECT_NEAR(z1 - z0, plate.Thickness, 1e-6);
}

struct Refusal {
    const char* name;
    CamPlate plate;
    PlateError::Kind kind;
    double limit; // worked out from the 50 mm disc
    const char* value;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

constexpr double kTol = cam_export::DefaultTolerance;
const Refusal kRefusals[] = {
    {"bore_reaching_contour",
     {8, 100, 0, 0, 0, 0},
     PlateError::BoreReachesContour,
     2 * (50 - kTol),
     "100.000 mm"},
    {"keyway_wider_than_bore", {8, 20, 25, 2, 0, 0}, PlateError::KeywayNeedsBore, 20, "25.000 mm"},
    {"keyway_without_bore", {8, 0, 6, 2, 0, 0}, PlateError::KeywayNeedsBore, 0, "6.000 mm"},
    // The slot's side lines meet the circle at sqrt(50^2 - 3^2) from the centre.
    {"keyway_deeper_than_material",
     {8, 20, 6, 45, 0, 0},
     PlateError::KeywayTooDeep,
     std::sqrt(50.0 * 50 - 9) - 10 - kTol,
     "45.000 mm"},
    {"hub_round_the_keyway_too_small",
     {8, 20, 6, 2.8, 21, 5},
     PlateError::HubTooSmall,
     2 * (std::hypot(12.8, 3) + kTol),
     "21.000 mm"},
    {"hub_reaching_contour",
     {8, 20, 0, 0, 101, 5},
     PlateError::HubReachesContour,
     2 * (50 - kTol),
     "101.000 mm"},
    {"no_thickness", {0, 20, 0, 0, 0, 0}, PlateError::BadPlate, 0, "0 mm"},
    {"keyway_width_without_depth", {8, 20, 6, 0, 0, 0}, PlateError::BadPlate, 0, "0 mm"},
};

class PlateRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PlateRefusal, NamesTheValueAndBuildsNothing) {
    const Refusal& c = GetParam();
    PlateLayout layout;
    layout.Contour = CircleOfArcs(0, 0, 50, {180, 180});
    layout.Plate = c.plate;
    cam_export::PlateSolid solid;
    const PlateError e = cam_export::BuildPlate(layout, solid);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_NEAR(e.Limit, c.limit, 1e-9);
    EXPECT_TRUE(solid.Empty());
    EXPECT_NE(cam_export::DescribePlateError(e).find(c.value), std::string::npos)
        << cam_export::DescribePlateError(e);
}

INSTANTIATE_TEST_SUITE_P(Plates, PlateRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlateSolid, UndercutAndRefusedPlateLeaveTheFileAsItWas) {
    testsupport::TempDir dir;
    const std::string path = dir / "old.stl";
    testsupport::WriteFile(path, "old bytes");
    cam_export::ExportOptions options;
    const auto undercut = cam_export::ExportPlateToFile(
        ReadCam("undercut-roller"), cam_export::SolidFormat::Stl, options, CamPlate{}, path, "cam");
    EXPECT_EQ(undercut.error.kind, PlateError::Shape);
    EXPECT_EQ(undercut.error.shape.kind, cam_export::ShapeError::Undercut);
    EXPECT_FALSE(undercut.written);
    const auto bore =
        cam_export::ExportPlateToFile(ReadCam("cycloid-roller"), cam_export::SolidFormat::Stl,
                                      options, CamPlate{10, 400, 0, 0, 0, 0}, path, "cam");
    EXPECT_EQ(bore.error.kind, PlateError::BoreReachesContour);
    EXPECT_FALSE(bore.written);
    EXPECT_EQ(testsupport::ReadFile(path), "old bytes");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"old.stl"});
}

} // namespace
