// Exported files as a whole: refusals leave nothing behind, a failed write keeps the old
// file, the SVG renders with rsvg-convert with the contour where the geometry puts it, and
// the CSV carries the listing's rows with the exact contour.
#include "export_cases.h"

#include "export/exportfile.h"
#include "model/analysis.h"
#include "platform/archive.h"
#include "support/temp_dir.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

using enum MotionLaw;

namespace {

using cam_export::ExportOptions;
using cam_export::ExportToFile;
using cam_export::Format;
using cam_export::ShapeError;
using testsupport::TempDir;

// Rg 30, Rr 10: a cycloid rise of 25 in 60 degrees leaves concave stretches at the foot of
// the rise and at the start of the return.
CLobrix ConcaveCam() {
    CLobrix cam;
    cam.Rg = 30;
    cam.Rr = 10;
    cam.LiftTable = {
        {60, 25, Cycloid}, {120, 25, SimpleHarmonic}, {180, 0, Cycloid}, {360, 0, SimpleHarmonic}};
    cam.Compute();
    return cam;
}

TEST(ExportRefusals, CutterLargerThanTheConcaveRadiusIsRefusedNamingBothValues) {
    TempDir dir;
    const CLobrix cam = ConcaveCam();
    ExportOptions options;
    options.CutterRadius = 1000;
    const std::string path = dir / "cam.dxf";
    ASSERT_TRUE(testsupport::WriteFile(path, "old"));
    const cam_export::ExportResult r = ExportToFile(cam, Format::Dxf, options, path);
    ASSERT_EQ(r.error.kind, ShapeError::CutterTooLarge);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(testsupport::ReadFile(path), "old");
    EXPECT_EQ(dir.List(), std::vector<std::string>{"cam.dxf"});

    // The bound is the true one: a cutter just inside it is taken, just above it is not.
    const double bound = r.error.ConcaveRadius;
    ASSERT_GT(bound, 0);
    ASSERT_LT(bound, 1000);
    const std::string text = cam_export::DescribeError(r.error);
    EXPECT_NE(text.find("1000 mm"), std::string::npos) << text;
    std::ostringstream b;
    b.precision(4);
    b << std::fixed << bound;
    EXPECT_NE(text.find(b.str() + " mm"), std::string::npos) << text;
    EXPECT_LT(ContourRadiusAt(cam, r.error.ConcaveAt), 0.0);

    options.CutterRadius = bound * 0.999;
    EXPECT_TRUE(ExportToFile(cam, Format::Svg, options, dir / "ok.svg").written);
    options.CutterRadius = bound * 1.001;
    EXPECT_EQ(ExportToFile(cam, Format::Svg, options, dir / "no.svg").error.kind,
              ShapeError::CutterTooLarge);
    EXPECT_FALSE(testsupport::FileExists(dir / "no.svg"));
}

// Rg 20, Rr 30: the cycloid rise of 40 in 30 degrees bends the pitch curve tighter than the
// roller, whose contour then crosses itself (the seed's undercut example).
CLobrix UndercutCam() {
    CamDesign d;
    d.Rg = 20;
    d.Rr = 30;
    return ComputedCam(
        {{30, 40, Cycloid}, {180, 40, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}}, d);
}

TEST(ExportRefusals, UndercutIsRefusedNamingItsRangeUnlessAllowed) {
    TempDir dir;
    const CLobrix cam = UndercutCam();
    ExportOptions options;
    const std::string path = dir / "cam.dxf";
    ASSERT_TRUE(testsupport::WriteFile(path, "old"));
    for (Format f : {Format::Dxf, Format::Svg, Format::Csv}) {
        const cam_export::ExportResult r = ExportToFile(cam, f, options, path);
        ASSERT_EQ(r.error.kind, ShapeError::Undercut);
        EXPECT_FALSE(r.written);
        ASSERT_EQ(r.error.UndercutRanges.size(), 1u);
        // Where the pitch curve's radius is below the roller's, as the check finds it.
        const double mid = 0.5 * (r.error.UndercutRanges[0].from + r.error.UndercutRanges[0].to);
        EXPECT_GT(PitchRadiusAt(cam, mid), 0.0);
        EXPECT_LT(PitchRadiusAt(cam, mid), cam.Rr);
        const std::string text = cam_export::DescribeError(r.error);
        EXPECT_NE(text.find("undercut at 19.800-29.056 deg"), std::string::npos) << text;
    }
    EXPECT_EQ(testsupport::ReadFile(path), "old");

    options.AllowUndercut = true;
    cam_export::CamShape shape;
    ASSERT_EQ(cam_export::BuildCamShape(cam, options, shape).kind, ShapeError::None);
    ASSERT_EQ(shape.Undercut.size(), 1u);
    const std::string warning = cam_export::DescribeUndercutWarning(shape);
    EXPECT_NE(warning.find("the one a cutter leaves"), std::string::npos) << warning;
    EXPECT_TRUE(ExportToFile(cam, Format::Dxf, options, path).written);

    // A cam without an undercut has no warning to carry.
    ASSERT_EQ(cam_export::BuildCamShape(export_test::MakeCam(export_test::Cases().front()), options,
                                        shape)
                  .kind,
              ShapeError::None);
    EXPECT_TRUE(shape.Undercut.empty());
    EXPECT_TRUE(cam_export::DescribeUndercutWarning(shape).empty());
}

TEST(ExportRefusals, NoContourAndBadOptionsWriteNothing) {
    TempDir dir;
    CLobrix impossible = export_test::MakeCam(export_test::Cases().front());
    impossible.c = impossible.Rg + impossible.Rr + 1; // the offset leaves no contour
    impossible.Compute();
    CLobrix empty;
    empty.Compute();
    const CLobrix good = export_test::MakeCam(export_test::Cases().front());
    struct Refusal {
        const CLobrix* cam;
        double tolerance, cutter;
        ShapeError::Kind kind;
    };
    const Refusal cases[] = {
        {&impossible, 0.001, 0, ShapeError::NoContour},
        {&empty, 0.001, 0, ShapeError::NoTable},
        {&good, 0, 0, ShapeError::BadTolerance},
        {&good, std::nan(""), 0, ShapeError::BadTolerance},
        {&good, 2.0, 0, ShapeError::BadTolerance},
        {&good, 0.001, -1, ShapeError::BadCutter},
        {&good, 0.001, INFINITY, ShapeError::BadCutter},
    };
    for (const Refusal& k : cases) {
        for (Format f : {Format::Dxf, Format::Svg, Format::Csv}) {
            ExportOptions o;
            o.Tolerance = k.tolerance;
            o.CutterRadius = k.cutter;
            const cam_export::ExportResult r = ExportToFile(*k.cam, f, o, dir / "out");
            EXPECT_EQ(r.error.kind, k.kind);
            EXPECT_FALSE(r.written);
            EXPECT_FALSE(cam_export::DescribeError(r.error).empty());
        }
    }
    EXPECT_TRUE(dir.List().empty());
}

TEST(ExportWrite, AnUnwritableTargetKeepsTheOldFileAndReportsIt) {
    TempDir dir;
    const CLobrix cam = export_test::MakeCam(export_test::Cases().front());
    const cam_export::ExportResult missing =
        ExportToFile(cam, Format::Dxf, {}, dir / "no-such-folder/cam.dxf");
    EXPECT_EQ(missing.error.kind, ShapeError::None);
    EXPECT_FALSE(missing.written);
    EXPECT_TRUE(dir.List().empty());
}

TEST(ExportWrite, SameCamSameBytes) {
    TempDir dir;
    const CLobrix cam = export_test::MakeCam(export_test::Cases()[1]);
    ExportOptions o;
    o.CutterRadius = export_test::Cases()[1].cutter;
    for (Format f : {Format::Dxf, Format::Svg, Format::Csv}) {
        ASSERT_TRUE(ExportToFile(cam, f, o, dir / "a").written);
        ASSERT_TRUE(ExportToFile(cam, f, o, dir / "b").written);
        const std::string a = testsupport::ReadFile(dir / "a"),
                          b = testsupport::ReadFile(dir / "b");
        EXPECT_TRUE(a == b) << "format " << static_cast<int>(f) << ": " << a.size() << " and "
                            << b.size() << " bytes, first difference at "
                            << std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first -
                                   a.begin();
    }
}

// A disk that fills half way through the file (the file size limit fails the writes as a
// full disk does): every format fails with the reason, the old file stays whole and no
// scratch or temporary file is left anywhere.
TEST(ExportWrite, ADiskThatFillsPartWayFailsTheExportAndKeepsTheOldFile) {
    TempDir dir, scratch;
    const char* const tmp = std::getenv("TMPDIR");
    const std::string savedTmp = tmp != nullptr ? tmp : "";
    ASSERT_EQ(::setenv("TMPDIR", scratch.path().c_str(), 1), 0);
    const CLobrix cam = export_test::MakeCam(export_test::Cases()[1]);
    ExportOptions o;
    o.Tolerance = 1e-5;
    o.CutterRadius = export_test::Cases()[1].cutter;
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (Format f : {Format::Dxf, Format::Svg, Format::Csv}) {
        SCOPED_TRACE(static_cast<int>(f));
        ASSERT_TRUE(ExportToFile(cam, f, o, dir / "whole").written);
        const std::size_t size = testsupport::ReadFile(dir / "whole").size();
        ASSERT_GT(size, 8192u);
        ASSERT_TRUE(testsupport::WriteFile(dir / "keep", "old bytes"));

        struct rlimit half = saved;
        half.rlim_cur = size / 2;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &half), 0);
        platform::Archive ar(dir / "keep", platform::Archive::Mode::Store);
        const ShapeError e = cam_export::Export(cam, f, o, ar);
        const bool closed = ar.Close();
        ::setrlimit(RLIMIT_FSIZE, &saved);

        EXPECT_EQ(e.kind, ShapeError::None);
        EXPECT_FALSE(closed);
        EXPECT_EQ(ar.Error(), EFBIG);
        EXPECT_TRUE(testsupport::ReadFile(dir / "keep") == "old bytes");
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"keep", "whole"}));
        EXPECT_TRUE(scratch.List().empty());
    }
    std::signal(SIGXFSZ, oldHandler);
    if (tmp != nullptr)
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(ExportFormat, FollowsTheLastExtensionInAnyCase) {
    EXPECT_EQ(cam_export::FormatOfFileName("cam.DXF"), Format::Dxf);
    EXPECT_EQ(cam_export::FormatOfFileName("/a.b/cam.svg"), Format::Svg);
    EXPECT_EQ(cam_export::FormatOfFileName("cam.txt.Csv"), Format::Csv);
    EXPECT_FALSE(cam_export::FormatOfFileName("cam.dxf.txt"));
    EXPECT_FALSE(cam_export::FormatOfFileName("/dir.dxf/cam"));
    EXPECT_FALSE(cam_export::FormatOfFileName("dxf"));
}

// The SVG drawn by a real renderer: at 10 pixels per mm, half a millimetre inside the exact
// contour is the contour's fill, half a millimetre outside is empty.
TEST(ExportSvg, RsvgConvertDrawsTheContourWhereTheGeometrySays) {
    TempDir dir;
    for (const export_test::ExportCase& k : export_test::Cases()) {
        if (k.cutter != 0) continue;
        SCOPED_TRACE(k.name);
        const CLobrix cam = export_test::MakeCam(k);
        ASSERT_TRUE(ExportToFile(cam, Format::Svg, {}, dir / "cam.svg").written);
        const std::string command = "rsvg-convert --dpi-x 254 --dpi-y 254 -o '" +
                                    (dir / "cam.png") + "' '" + (dir / "cam.svg") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        QFile svg(QString::fromStdString(dir / "cam.svg"));
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        ASSERT_TRUE(xml.readNextStartElement());
        const QStringList box =
            xml.attributes().value(QStringLiteral("viewBox")).toString().split(' ');
        ASSERT_EQ(box.size(), 4);
        const double minX = box[0].toDouble(), minY = box[1].toDouble();

        const QImage png(QString::fromStdString(dir / "cam.png"));
        ASSERT_FALSE(png.isNull());
        EXPECT_NEAR(png.width(), box[2].toDouble() * 10, 1.0);
        auto pixel = [&](double x, double y) {
            // The drawing is mirrored: cam y up, image y down.
            return png.pixelColor(static_cast<int>(std::floor((x - minX) * 10)),
                                  static_cast<int>(std::floor((-y - minY) * 10)));
        };
        for (double theta = 2.5; theta < 360; theta += 5) {
            const CurvePoint q = ContourPointAt(cam, theta);
            const double r = std::hypot(q.x, q.y);
            const QColor in = pixel(q.x * (1 - 0.5 / r), q.y * (1 - 0.5 / r));
            const QColor out = pixel(q.x * (1 + 0.5 / r), q.y * (1 + 0.5 / r));
            EXPECT_EQ(in.alpha(), 255) << "theta " << theta;
            // Where the base circle's line runs close by, the fill is mixed with it.
            if (std::fabs(r - 0.5 - cam.Rg) > 0.3) {
                EXPECT_EQ(in.rgb() & 0xFFFFFF, 0xdbe8f6u) << "theta " << theta;
            }
            EXPECT_EQ(out.alpha(), 0) << "theta " << theta;
        }
    }
}

TEST(ExportCsv, ListingRowsWithTheExactContour) {
    TempDir dir;
    CLobrix cam = export_test::MakeCam(export_test::Cases().front());
    cam.CalcStep = 5;
    cam.Compute();
    ASSERT_TRUE(ExportToFile(cam, Format::Csv, {}, dir / "cam.csv").written);
    std::istringstream in(testsupport::ReadFile(dir / "cam.csv"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line.rfind(",contour_x_mm,contour_y_mm"), line.size() - 26);
    EXPECT_EQ(line.rfind("theta_deg,lift_mm,", 0), 0u);
    std::size_t rows = 0;
    while (std::getline(in, line)) {
        ASSERT_LT(rows, cam.Profile.ProfileTable.size());
        const ProfilePoint& row = cam.Profile.ProfileTable[rows++];
        std::vector<double> v;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            v.push_back(std::strtod(cell.c_str(), nullptr));
        ASSERT_GE(v.size(), 9u);
        EXPECT_EQ(v[0], row.Theta);
        EXPECT_EQ(v[1], row.Lift);
        const CurvePoint q = ContourPointAt(cam, row.Theta);
        EXPECT_EQ(v[v.size() - 2], q.x);
        EXPECT_EQ(v[v.size() - 1], q.y);
    }
    EXPECT_EQ(rows, cam.Profile.ProfileTable.size());
}

// The CSV writes no curve, so it samples none: a vertex budget no curve fits, which refuses
// the DXF, leaves the CSV's bytes as they are at any tolerance.
TEST(ExportCsv, SamplesNoCurve) {
    TempDir dir;
    const CLobrix cam = export_test::MakeCam(export_test::Cases().front());
    ASSERT_TRUE(ExportToFile(cam, Format::Csv, {}, dir / "plain.csv").written);
    ExportOptions starved;
    starved.MaxVertices = 4;
    EXPECT_EQ(ExportToFile(cam, Format::Dxf, starved, dir / "cam.dxf").error.kind,
              ShapeError::TooManyVertices);
    for (const double tolerance : {1.0, 1e-3, 1e-6}) {
        starved.Tolerance = tolerance;
        const cam_export::ExportResult r = ExportToFile(cam, Format::Csv, starved, dir / "cam.csv");
        EXPECT_EQ(r.error.kind, ShapeError::None) << tolerance;
        ASSERT_TRUE(r.written) << tolerance;
        EXPECT_TRUE(testsupport::ReadFile(dir / "cam.csv") ==
                    testsupport::ReadFile(dir / "plain.csv"))
            << tolerance;
    }
}

} // namespace

namespace {

bool SegmentsCross(const cam_export::Vertex& a, const cam_export::Vertex& b,
                   const cam_export::Vertex& c, const cam_export::Vertex& d) {
    auto side = [](const cam_export::Vertex& p, const cam_export::Vertex& q,
                   const cam_export::Vertex& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// Smallest distance from the points of `from` to the chords of the closed polyline `to`.
double Clearance(const cam_export::Polyline& from, const cam_export::Polyline& to) {
    double best = INFINITY;
    for (const cam_export::Vertex& p : from)
        for (std::size_t i = 0; i < to.size(); ++i) {
            const cam_export::Vertex& a = to[i];
            const cam_export::Vertex& b = to[(i + 1) % to.size()];
            best = std::min(best, cam_export::DistanceToSegment(p.x, p.y, a.x, a.y, b.x, b.y));
        }
    return best;
}

} // namespace

// Constant-velocity laws step the velocity, so the pitch curve has corners: where it bends
// inward the roller rounds the contour with its own arc, where it bends outward the contour
// has a sharp corner. The export neither loops nor lets the roller or the cutter cut in.
TEST(ExportCorners, ConstantVelocityCornersAreRoundedOrTrimmed) {
    for (const Rotation direction : {Rotation::Clockwise, Rotation::CounterClockwise}) {
        SCOPED_TRACE(Sign(direction));
        CLobrix cam;
        cam.Rg = 40;
        cam.Rr = 10;
        cam.c = 5;
        cam.Direction = direction;
        cam.LiftTable = {{90, 15, ConstVelocity},
                         {180, 15, SimpleHarmonic},
                         {270, 0, ConstVelocity},
                         {360, 0, SimpleHarmonic}};
        cam.Compute();
        ExportOptions o;
        o.CutterRadius = 4; // below Rr, the radius of the roller's arcs in the concave corners
        cam_export::CamShape shape;
        ASSERT_EQ(cam_export::BuildCamShape(cam, o, shape).kind, ShapeError::None);

        const cam_export::Polyline& contour = shape.Contour;
        for (std::size_t i = 0; i < contour.size(); ++i)
            for (std::size_t j = i + 2; j < contour.size(); ++j) {
                if (i == 0 && j + 1 == contour.size()) continue; // neighbours across the start
                ASSERT_FALSE(SegmentsCross(contour[i], contour[i + 1], contour[j],
                                           contour[(j + 1) % contour.size()]))
                    << "the contour crosses itself at " << contour[i].theta << " and "
                    << contour[j].theta;
            }
        // The roller at any angle, corners included, stays outside the exported contour.
        cam_export::Polyline centres;
        for (double t = 0; t < 360; t += 0.05) {
            const CurvePoint p = PitchPointAt(cam, t);
            centres.push_back({t, p.x, p.y});
        }
        for (double t : {0.0, 90.0, 180.0, 270.0}) {
            const CurvePoint p = PitchPointAt(cam, t);
            centres.push_back({t, p.x, p.y});
        }
        EXPECT_GT(Clearance(centres, contour), cam.Rr - o.Tolerance);
        // The cutter keeps its radius from the contour everywhere, and touches it.
        const double cutter = Clearance(shape.Cutter, contour);
        EXPECT_GT(cutter, o.CutterRadius - o.Tolerance);
        EXPECT_LT(cutter, o.CutterRadius + o.Tolerance);
    }
}
