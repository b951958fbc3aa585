// 画像として保存 in the main window and in the diagram window: the PNG is the window's picture
// pixel for pixel, the SVG has the window's size and draws the same picture when rendered
// by rsvg-convert.
#include "app_fixture.h"

#include "figure/figwnd.h"
#include "platform/archive.h"
#include "platform/qtpicture.h"
#include "res/resource.h"

#include <QImage>

#include <cstdlib>
#include <string>

namespace {

using testsupport::FourRowCamTest;
using testsupport::WaitUntil;

class Pictures : public FourRowCamTest {
  protected:
    // Saves the window's picture under `name` through its command; the image read back.
    QImage Save(platform::FrameWindow& frame, const std::string& name) {
        platform::ScopedSaveFileHandler save([&](const platform::FileDialogRequest& r) {
            filters = r.filters;
            return std::optional<std::string>(app.dir / name);
        });
        EXPECT_TRUE(frame.RouteCommand(ID_FILE_SAVE_IMAGE));
        std::string png = app.dir / name;
        if (name.size() > 4 && name.substr(name.size() - 4) == ".svg") {
            png += ".png";
            const std::string command = "rsvg-convert --dpi-x 96 --dpi-y 96 -b white -o '" + png +
                                        "' '" + (app.dir / name) + "'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
        }
        return QImage(QString::fromStdString(png));
    }

    // Share of the pixels of `colour` in the window's picture that the render shows within
    // one pixel in a colour near it (antialiasing spreads the lines).
    static double Agreement(const QImage& screen, const QImage& render, QRgb colour) {
        int wanted = 0, found = 0;
        for (int y = 1; y + 1 < screen.height(); ++y)
            for (int x = 1; x + 1 < screen.width(); ++x) {
                if ((screen.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) continue;
                ++wanted;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        const QColor c(render.pixel(x + dx, y + dy));
                        const QColor w(colour);
                        near = std::abs(c.red() - w.red()) + std::abs(c.green() - w.green()) +
                                   std::abs(c.blue() - w.blue()) <
                               200;
                    }
                found += near ? 1 : 0;
            }
        return wanted > 0 ? static_cast<double>(found) / wanted : 0.0;
    }

    std::vector<std::string> filters;
};

TEST_F(Pictures, MainDrawingAsPngAndSvg) {
    app.Settle();
    const QImage screen = app.view->GetBackingImage().convertToFormat(QImage::Format_RGB32);
    const QImage png = Save(*app.frame, "cam.png").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(filters, (std::vector<std::string>{"PNG ﾌｧｲﾙ (*.png)", "SVG ﾌｧｲﾙ (*.svg)"}));
    EXPECT_EQ(png, screen);

    const QImage svg = Save(*app.frame, "cam.svg");
    ASSERT_FALSE(svg.isNull());
    EXPECT_EQ(svg.size(), screen.size());
    // The cam's contour in its colour (slot 1, red by default).
    EXPECT_GT(Agreement(screen, svg, qRgb(255, 0, 0)), 0.9);
    EXPECT_TRUE(app.shown.empty());
    EXPECT_EQ(app.doc->GetTitle(), "無題");
    EXPECT_EQ(app.frame->GetMessageText(), "保存しました: " + (app.dir / "cam.svg"));
}

TEST_F(Pictures, DiagramAsPngAndSvg) {
    CFigWnd* fig = app.frame->GetFigWnd();
    ASSERT_NE(fig, nullptr);
    ASSERT_TRUE(app.frame->RouteCommand(ID_FIGURE_WINDOW));
    ASSERT_TRUE(WaitUntil([&] { return fig->IsWindowVisible() && !fig->IsPaintPending(); }));
    const QImage screen = fig->GetBackingImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(Save(*fig, "diagram.png").convertToFormat(QImage::Format_RGB32), screen);
    const QImage svg = Save(*fig, "diagram.svg");
    ASSERT_FALSE(svg.isNull());
    EXPECT_EQ(svg.size(), screen.size());
    EXPECT_GT(Agreement(screen, svg, qRgb(0, 0, 0)), 0.9); // the axes and the lift curve
    EXPECT_TRUE(app.shown.empty());
}

TEST_F(Pictures, AnotherExtensionOrAnUnwritablePlaceIsReported) {
    Save(*app.frame, "cam.jpg");
    Save(*app.frame, "no-folder/cam.png");
    EXPECT_EQ(app.frame->GetMessageText().find("保存しました"), std::string::npos);
    ASSERT_EQ(app.shown.size(), 2u);
    EXPECT_NE(app.shown[0].find(".png か .svg"), std::string::npos);
    EXPECT_NE(app.shown[1].find("no-folder/cam.png"), std::string::npos);
    EXPECT_FALSE(testsupport::FileExists(app.dir / "cam.jpg"));
}

// rsvg-convert renders a picture at exactly the size it was written for, whatever the
// size: QSvgGenerator's six-digit millimetres made most heights a pixel taller.
TEST(SvgPicture, RendersAtItsOwnSizeInPixels) {
    testsupport::TempDir dir;
    for (int height = 280; height <= 285; ++height) {
        SCOPED_TRACE(height);
        const std::string svg = dir / ("p" + std::to_string(height) + ".svg");
        platform::Archive ar(svg, platform::Archive::Mode::Store);
        ASSERT_TRUE(platform::WriteSvgPicture(
            300, height, platform::RGB(255, 255, 255),
            [](platform::Surface& dc) {
                dc.FillSolidRect({0, 0, 10, 10}, platform::RGB(255, 0, 0));
            },
            ar));
        ASSERT_TRUE(ar.Close());
        const std::string png = svg + ".png";
        const std::string command =
            "rsvg-convert --dpi-x 96 --dpi-y 96 -o '" + png + "' '" + svg + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(300, height));
    }
}

} // namespace
