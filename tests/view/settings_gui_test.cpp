// The display and colour settings dialogs on the real program: what they open with,
// what their exchange refuses, how scales are mended, and what OK and cancel change.
#include "app/app_fixture.h"
#include "platform/clock.h"
#include "platform/qtstddialogs.h"
#include "res/resource.h"
#include "support/image_pixels.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "view/dialog_driver.h"

#include <QCheckBox>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

using enum MotionLaw;

using testsupport::Click;
using testsupport::DlgButton;
using testsupport::DlgEdit;
using testsupport::TypeInto;

namespace {

// Drives the display, colour and export dialogs through their menu commands and checks what they
// leave in the model, the view and the message list. Run hands a callback to the app, which works
// the open dialog's widgets; what the callback reads goes into locals, and the expectations follow
// once the dialog has ended. Model values set before Run are what the dialog opens with. The
// colour picker, the save dialog and, in one test, the clock are replaced by handlers, so a test
// never waits for a user. One model and message list serve a whole test, so loops and later runs
// start from what earlier ones left.
class Settings : public testsupport::FourRowCamTest {
  protected:
    // Runs command `id` with `action` driving its dialog.
    void Run(int id, std::function<void(QWidget*)> action) { app.RunDialog(id, std::move(action)); }
};

// ---- display settings ----------------------------------------------------------------

QLineEdit* DisplayEdit(QWidget* dlg, int id) {
    return DlgEdit(dlg, IDD_DISPLAY, id);
}

TEST_F(Settings, DisplayDialogOpensWithTheDefaults) {
    std::string rpm, link, cam, curve;
    // Starts as the opposite of the expected value, so the check passes only if the callback
    // really read the box.
    bool sound = true;
    Run(ID_DISPLAY_SETTINGS, [&](QWidget* dlg) {
        rpm = testsupport::TextOf(DisplayEdit(dlg, IDC_DISPLAY_RPM));
        link = testsupport::TextOf(DisplayEdit(dlg, IDC_DISPLAY_LINK_LENGTH));
        cam = testsupport::TextOf(DisplayEdit(dlg, IDC_DISPLAY_CAM_SCALE));
        curve = testsupport::TextOf(DisplayEdit(dlg, IDC_DISPLAY_CURVE_SCALE));
        sound = DlgButton(dlg, IDD_DISPLAY, IDC_DISPLAY_SOUND)->isChecked();
        Click(DlgButton(dlg, IDD_DISPLAY, IDCANCEL));
    });
    // The model keeps Speed in degrees per second and the dialog shows revolutions per minute, a
    // sixth of it: 60 / 6 = 10.
    EXPECT_EQ(rpm, "10");
    EXPECT_EQ(link, "70");
    EXPECT_EQ(cam, "1");
    EXPECT_EQ(curve, "1");
    EXPECT_FALSE(sound);
}

// One text typed into one field of the display dialog; `accepted` says whether OK should then
// close it.
struct EntryCase {
    // Goes to SCOPED_TRACE, so a failure inside the loop tells which row it came from.
    const char* name;
    int field;
    const char* typed;
    bool accepted;
};

// The rows sit on and beyond the limits, which are themselves accepted: 1 to 200 rpm and 0 to 1000
// for the link length. The scale has only a row of letters, because a number out of range is
// mended there and not refused.
const EntryCase kEntries[] = {
    {"rpm_0.5", IDC_DISPLAY_RPM, "0.5", false},
    {"rpm_250", IDC_DISPLAY_RPM, "250", false},
    {"rpm_1", IDC_DISPLAY_RPM, "1", true},
    {"rpm_200", IDC_DISPLAY_RPM, "200", true},
    {"link_-1", IDC_DISPLAY_LINK_LENGTH, "-1", false},
    {"link_1001", IDC_DISPLAY_LINK_LENGTH, "1001", false},
    {"link_0", IDC_DISPLAY_LINK_LENGTH, "0", true},
    {"link_1000", IDC_DISPLAY_LINK_LENGTH, "1000", true},
    {"scale_letters", IDC_DISPLAY_CAM_SCALE, "x", false},
};

TEST_F(Settings, DisplayDialogRangeChecks) {
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        // An accepted row leaves its value in the model (rpm_200 makes Speed 1200), so each pass
        // puts back the values that the refused rows compare with.
        Model().Speed = 60;
        Model().LinkLen = 70;
        // Messages pile up over the test; clearing them lets the count below speak for this row
        // alone.
        app.shown.clear();
        bool open = false;
        Run(ID_DISPLAY_SETTINGS, [&](QWidget* dlg) {
            TypeInto(DisplayEdit(dlg, c.field), c.typed);
            Click(DlgButton(dlg, IDD_DISPLAY, IDOK));
            // A refused OK leaves the dialog open, and the callback must then cancel it or the
            // dialog would never end.
            open = testsupport::StillOpen(dlg);
            if (open) Click(DlgButton(dlg, IDD_DISPLAY, IDCANCEL));
        });
        EXPECT_EQ(open, !c.accepted);
        EXPECT_EQ(app.shown.size(), c.accepted ? 0u : 1u);
        if (c.accepted) {
            // Converted only for accepted rows: std::stod throws on a text such as "x".
            const double value = std::stod(c.typed);
            if (c.field == IDC_DISPLAY_RPM) {
                EXPECT_DOUBLE_EQ(Model().Speed, value * 6);
            } else if (c.field == IDC_DISPLAY_LINK_LENGTH) {
                EXPECT_DOUBLE_EQ(Model().LinkLen, value);
            }
        } else {
            // A refusal followed by cancel must leave both values alone, whichever field was at
            // fault.
            EXPECT_DOUBLE_EQ(Model().Speed, 60.0);
            EXPECT_DOUBLE_EQ(Model().LinkLen, 70.0);
        }
    }
}

// A scale as typed and the value the model should hold after OK.
struct ScaleCase {
    const char* typed;
    double stored;
};

// The sign goes; anything below 0.001 becomes 1.
const ScaleCase kScales[] = {
    {"-2", 2.0}, {"0", 1.0}, {"0.0005", 1.0}, {"0.001", 0.001}, {"3.5", 3.5}};

// The same text goes into both fields to show that they follow one rule: "-2" is stored as 2 and
// "0.0005" as 1, while "0.001" is the smallest value kept. No reset is needed between passes,
// since each one overwrites both scales.
TEST_F(Settings, DisplayDialogMendsBothScales) {
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(c.typed);
        Run(ID_DISPLAY_SETTINGS, [&](QWidget* dlg) {
            TypeInto(DisplayEdit(dlg, IDC_DISPLAY_CAM_SCALE), c.typed);
            TypeInto(DisplayEdit(dlg, IDC_DISPLAY_CURVE_SCALE), c.typed);
            Click(DlgButton(dlg, IDD_DISPLAY, IDOK));
        });
        EXPECT_DOUBLE_EQ(Model().Display.CamScale, c.stored);
        EXPECT_DOUBLE_EQ(Model().Display.CurveScale, c.stored);
    }
}

TEST_F(Settings, DisplayDialogOkWithoutChangeStopsAndTurnsToZero) {
    // An angle other than 0 and a running animation make the reset and the stop visible.
    Model().SetAngle(123);
    app.view->Start();
    // Lets the paint already asked for happen, so that the one found pending at the end was asked
    // for later.
    app.Settle();
    bool stopped = false;
    Run(ID_DISPLAY_SETTINGS, [&](QWidget* dlg) {
        // Read before OK is clicked, so the stop can't be put down to the button.
        stopped = !app.view->IsRunning();
        Click(DlgButton(dlg, IDD_DISPLAY, IDOK));
    });
    EXPECT_TRUE(stopped) << "the animation stops before the dialog shows";
    EXPECT_EQ(Model().Display.Theta, 0.0);
    EXPECT_FALSE(app.view->IsRunning());
    // Speed survives the round trip through the field: 60 is shown as 10 rpm and comes back as 10
    // * 6.
    EXPECT_DOUBLE_EQ(Model().Speed, 60.0);
    EXPECT_TRUE(app.view->IsPaintPending());
}

TEST_F(Settings, DisplayDialogSetsTheSoundSwitchAndCancelChangesNothing) {
    Run(ID_DISPLAY_SETTINGS, [&](QWidget* dlg) {
        Click(DlgButton(dlg, IDD_DISPLAY, IDC_DISPLAY_SOUND));
        TypeInto(DisplayEdit(dlg, IDC_DISPLAY_RPM), "20");
        Click(DlgButton(dlg, IDD_DISPLAY, IDCANCEL));
    });
    EXPECT_EQ(app.doc->Tone.Sound, 0);
    // The 20 rpm typed before cancel would have made this 120.
    EXPECT_DOUBLE_EQ(Model().Speed, 60.0);

    Model().SetAngle(50);
    Run(ID_DISPLAY_SETTINGS, [&](QWidget* dlg) {
        // The cancelled click was dropped, so the box opens unticked again and a single click
        // switches the sound on.
        Click(DlgButton(dlg, IDD_DISPLAY, IDC_DISPLAY_SOUND));
        Click(DlgButton(dlg, IDD_DISPLAY, IDOK));
    });
    EXPECT_EQ(app.doc->Tone.Sound, 1);
    EXPECT_EQ(Model().Display.Theta, 0.0);
    app.doc->Tone.Sound = 0;
}

// ---- colour settings -----------------------------------------------------------------

// The colour the dialog paints in the middle of swatch `slot`.
platform::ColorRef SwatchColour(QWidget* dlg, int slot) {
    // Swatch ids are consecutive, so the slot number is an offset from the first; the colour
    // buttons and fill boxes are addressed the same way.
    QWidget* swatch = testsupport::DlgItem(dlg, IDD_COLOR, IDC_COLOR_SWATCH0 + slot);
    if (swatch == nullptr) return platform::InvalidColor;
    const QImage image = dlg->grab().toImage();
    // geometry() is relative to the swatch's parent, so this point fits the grabbed picture as
    // long as the swatch is a direct child of the dialog.
    const QPoint centre = swatch->geometry().center();
    return testsupport::PixelAt(image, centre.x(), centre.y());
}

// A box that can't be found counts as unticked, which spares the callbacks a null check.
bool Checked(QWidget* dlg, int id) {
    QAbstractButton* box = DlgButton(dlg, IDD_COLOR, id);
    return box != nullptr && box->isChecked();
}

TEST_F(Settings, ColourDialogShowsTheSlotsAndTheFillSwitches) {
    Model().Display.Fill[0] = 0;
    Model().Display.Fill[1] = 2; // from an edited profile
    Model().Display.Fill[2] = 1;
    Model().Display.Fill[3] = 3; // the stem's width
    platform::ColorRef swatches[6] = {};
    bool ticks[3] = {};
    Run(ID_COLOR_SETTINGS, [&](QWidget* dlg) {
        for (int i = 0; i < 6; ++i)
            swatches[i] = SwatchColour(dlg, i);
        for (int i = 0; i < 3; ++i)
            ticks[i] = Checked(dlg, IDC_COLOR_FILL0 + i);
        Click(DlgButton(dlg, IDD_COLOR, IDOK));
    });
    const platform::ColorRef defaults[6] = {platform::RGB(0, 0, 0),   platform::RGB(255, 0, 0),
                                            platform::RGB(0, 128, 0), platform::RGB(0, 0, 255),
                                            platform::RGB(0, 198, 0), platform::RGB(255, 0, 255)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(swatches[i], defaults[i]) << "slot " << i;
    EXPECT_FALSE(ticks[0]);
    EXPECT_TRUE(ticks[1]);
    EXPECT_TRUE(ticks[2]);
    // Any nonzero switch shows as ticked, but OK writes a tick back as 1, so the 2 set above does
    // not survive.
    EXPECT_EQ(Model().Display.Fill[1], 1);
    // Only the first three entries are read from boxes here; the fourth is a width and must come
    // through OK unchanged.
    EXPECT_EQ(Model().Display.Fill[3], 3);
}

TEST_F(Settings, ColourPickedThenConfirmedIsStored) {
    std::vector<platform::ColorRef> initials;
    // Answers in place of the colour picker while it is in scope, so it has to outlive Run. It
    // records the colour it was opened with and returns a pick at once.
    platform::ScopedColorPickerHandler picker([&](platform::ColorRef initial) {
        initials.push_back(initial);
        return std::optional<platform::ColorRef>(platform::RGB(10, 20, 30));
    });
    platform::ColorRef after = 0;
    Run(ID_COLOR_SETTINGS, [&](QWidget* dlg) {
        Click(DlgButton(dlg, IDD_COLOR, IDC_COLOR_BUTTON0 + 4));
        // Taken before OK, when the pick should already show in the dialog.
        after = SwatchColour(dlg, 4);
        Click(DlgButton(dlg, IDD_COLOR, IDC_COLOR_FILL0));
        Click(DlgButton(dlg, IDD_COLOR, IDOK));
    });
    ASSERT_EQ(initials.size(), 1u);
    EXPECT_EQ(initials[0], platform::RGB(0, 198, 0)) << "the picker starts at the slot's colour";
    EXPECT_EQ(after, platform::RGB(10, 20, 30)) << "the swatch shows the pick at once";
    // The model holds colours as int with red in the low byte, so this pick is 0x1E140A.
    EXPECT_EQ(Model().Color[4], static_cast<int>(platform::RGB(10, 20, 30)));
    EXPECT_EQ(Model().Display.Fill[0], 1);
    EXPECT_TRUE(app.view->IsPaintPending());
}

TEST_F(Settings, PickThenCancelChangesNothing) {
    int colours[6];
    for (int i = 0; i < 6; ++i)
        colours[i] = Model().Color[i];
    // The pick differs from all six default colours, so a value stored by mistake would show in
    // any slot.
    platform::ScopedColorPickerHandler picker(
        [](platform::ColorRef) { return std::optional<platform::ColorRef>(0x123456); });
    Run(ID_COLOR_SETTINGS, [&](QWidget* dlg) {
        for (int i = 0; i < 6; ++i)
            Click(DlgButton(dlg, IDD_COLOR, IDC_COLOR_BUTTON0 + i));
        Click(DlgButton(dlg, IDD_COLOR, (IDC_COLOR_FILL0 + 1)));
        Click(DlgButton(dlg, IDD_COLOR, IDCANCEL));
    });
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Model().Color[i], colours[i]) << "slot " << i;
    EXPECT_EQ(Model().Display.Fill[1], 0);
}

TEST_F(Settings, ACancelledPickerLeavesTheSwatch) {
    // An empty optional means that the user closed the picker without choosing.
    platform::ScopedColorPickerHandler picker(
        [](platform::ColorRef) { return std::optional<platform::ColorRef>(); });
    Run(ID_COLOR_SETTINGS, [&](QWidget* dlg) {
        Click(DlgButton(dlg, IDD_COLOR, IDC_COLOR_BUTTON0 + 1));
        // OK rather than cancel, so slot 1 is really written back and must still be its default
        // red.
        Click(DlgButton(dlg, IDD_COLOR, IDOK));
    });
    EXPECT_EQ(Model().Color[1], static_cast<int>(platform::RGB(255, 0, 0)));
}

TEST_F(Settings, TheCamGoesOnTurningBehindTheColourDialog) {
    std::uint32_t now = 1000;
    // Time now moves only when the test changes `now`. The handler holds a reference to that
    // local, so it must be replaced before the test returns.
    platform::SetTickSource([&] { return now; });
    Model().Speed = 60;
    Model().SetAngle(0);
    app.view->Start();
    bool running = false, turned = false;
    Run(ID_COLOR_SETTINGS, [&](QWidget* dlg) {
        running = app.view->IsRunning();
        // One second at 60 degrees per second is a turn of 60; the limit of 59.999 below leaves
        // room for rounding.
        now += 1000;
        // Polled, because the angle changes only when the animation timer next fires behind the
        // open dialog.
        turned = testsupport::WaitUntil([&] { return Model().Display.Theta > 59.999; }, 3000);
        Click(DlgButton(dlg, IDD_COLOR, IDOK));
    });
    platform::SetTickSource({});
    EXPECT_TRUE(running);
    EXPECT_TRUE(turned);
    EXPECT_TRUE(app.view->IsRunning());
    app.view->Stop();
}

// ---- export settings -----------------------------------------------------------------

// The seed's undercut example: the export dialog's box starts unticked and the export is
// refused naming the range; ticked, the file is written with the warning that it holds the
// outline a cutter leaves.
TEST_F(Settings, ExportDialogAllowsAnUndercutOnlyWhenTicked) {
    Model().Rg = 20;
    Model().Rr = 30;
    Model().LiftTable = {
        {30, 40, Cycloid}, {180, 40, Cycloid}, {270, 0, Cycloid}, {360, 0, Cycloid}};
    // Brings the computed cam up to date with the radii and lift table set directly above.
    app.doc->Recalculate(false);
    const std::string path = app.dir / "cam.dxf";
    platform::ScopedSaveFileHandler save(
        [&](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });

    bool ticked = true;
    Run(ID_FILE_EXPORT, [&](QWidget* dlg) {
        ticked = DlgButton(dlg, IDD_EXPORT, IDC_EXPORT_ALLOW_UNDERCUT)->isChecked();
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
    });
    EXPECT_FALSE(ticked);
    EXPECT_FALSE(testsupport::FileExists(path));
    // ASSERT, because the next check indexes the list. It is not cleared between the two exports,
    // so the warning of the second is entry 1.
    ASSERT_EQ(app.shown.size(), 1u);
    EXPECT_NE(app.shown[0].find("θ = 19.800°–29.056° にアンダーカットがあり"), std::string::npos)
        << app.shown[0];

    Run(ID_FILE_EXPORT, [&](QWidget* dlg) {
        Click(DlgButton(dlg, IDD_EXPORT, IDC_EXPORT_ALLOW_UNDERCUT));
        Click(DlgButton(dlg, IDD_EXPORT, IDOK));
    });
    EXPECT_TRUE(testsupport::FileExists(path));
    ASSERT_EQ(app.shown.size(), 2u);
    EXPECT_NE(app.shown[1].find("カッターが実際に残す輪郭"), std::string::npos) << app.shown[1];
    // The tick is kept in the document's export options after the dialog has gone.
    EXPECT_TRUE(app.doc->GetExportOptions().AllowUndercut);
}

// The export dialog's curves: tangent arcs in one polyline by default, ARC and LINE entities,
// or the chords; the DXF written is what was chosen, read back by ezdxf's entity types.
TEST_F(Settings, ExportDialogChoosesHowTheDxfCarriesTheCurves) {
    app.doc->Recalculate(false);
    const std::string path = app.dir / "cam.dxf";
    platform::ScopedSaveFileHandler save(
        [&](const platform::FileDialogRequest&) { return std::optional<std::string>(path); });
    struct Choice {
        int radio;
        const char* entities; // what ezdxf finds on the CONTOUR layer
    };
    const Choice choices[] = {{IDC_EXPORT_DXF_POLYLINE, "LWPOLYLINE bulges"},
                              {IDC_EXPORT_DXF_ARCS, "ARC"},
                              {IDC_EXPORT_DXF_CHORDS, "LWPOLYLINE"}};
    for (const Choice& c : choices) {
        bool polylineFirst = false;
        Run(ID_FILE_EXPORT, [&](QWidget* dlg) {
            // The default is tested on the first pass only; on later ones the second operand makes
            // this true, whatever radio button is set by then.
            polylineFirst = DlgButton(dlg, IDD_EXPORT, IDC_EXPORT_DXF_POLYLINE)->isChecked() ||
                            c.radio != IDC_EXPORT_DXF_POLYLINE;
            Click(DlgButton(dlg, IDD_EXPORT, c.radio));
            Click(DlgButton(dlg, IDD_EXPORT, IDOK));
        });
        EXPECT_TRUE(polylineFirst) << "the polyline of arcs is the first choice";
        // Prints the sorted entity types found on the layer, and adds "bulges" if a polyline point
        // has a nonzero fifth value, the `b` of "xyseb". That word is all that tells a polyline of
        // arcs from one of chords.
        const std::string script =
            "import ezdxf,sys\n"
            "es=[e for e in ezdxf.readfile(sys.argv[1]).modelspace() if e.dxf.layer=='CONTOUR']\n"
            "k={e.dxftype() for e in es}\n"
            "b=any(p[4] for e in es if e.dxftype()=='LWPOLYLINE' for p in e.get_points('xyseb'))\n"
            "print(' '.join(sorted(k))+(' bulges' if b else ''))\n";
        QProcess python;
        // Arguments are passed without a shell, so neither script nor path needs quoting; after -c
        // the path is sys.argv[1].
        python.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromStdString(script), QString::fromStdString(path)});
        // False if the interpreter could not be started or is still busy after 60 seconds.
        ASSERT_TRUE(python.waitForFinished(60000));
        // print ends the line, hence the added newline. A script that fails prints nothing here,
        // and its error text joins the message.
        EXPECT_EQ(python.readAllStandardOutput().toStdString(), std::string(c.entities) + "\n")
            << python.readAllStandardError().toStdString();
    }
}

} // namespace
