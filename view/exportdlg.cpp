// The export dialog: every value a real in mm with the range the export accepts; the curves'
// form is one of three radio buttons.
#include "view/exportdlg.h"

#include "export/camshape.h"
#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>

// Collects the export settings in one modal dialog and hands them back to three separate
// structures. RunExportDialog copies the caller's values into the dialog's members, runs it, and
// copies them back only after OK. In between, DoDataExchange moves the members to and from the
// controls, first checking each number against its own range and then the plate values against
// each other. Flags and enums travel as ints, because check boxes and radio groups are exchanged
// that way, so both copies must use the same coding.
CExportDlg::CExportDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_EXPORT), owner) {}

void CExportDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_EXPORT_TOLERANCE, Tolerance, cam_export::MinTolerance, cam_export::MaxTolerance);
    dx.Real(IDC_EXPORT_CUTTER, CutterRadius, 0.0, cam_export::MaxCutterRadius);
    dx.Check(IDC_EXPORT_ALLOW_UNDERCUT, AllowUndercut);
    // A radio group is named by its first button and exchanged as an index from 0.
    dx.Radio(IDC_EXPORT_DXF_POLYLINE, DxfEntities);
    dx.Real(IDC_EXPORT_PLATE_THICKNESS, Plate.Thickness, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_BORE, Plate.Bore, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_KEYWAY_WIDTH, Plate.KeywayWidth, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_KEYWAY_DEPTH, Plate.KeywayDepth, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_HUB_DIAMETER, Plate.HubDiameter, 0.0, MaxPlateSize);
    dx.Real(IDC_EXPORT_PLATE_HUB_LENGTH, Plate.HubLength, 0.0, MaxPlateSize);
    using cam_export::MaxCamSize;
    using cam_export::MinGcodeLength;
    dx.Real(IDC_EXPORT_GCODE_FEED, Feed, cam_export::MinGcodeFeed, cam_export::MaxGcodeFeed);
    dx.Real(IDC_EXPORT_GCODE_DEPTH, Depth, MinGcodeLength, MaxCamSize);
    // Unlike the depth and the safe height, the step down may be 0.
    dx.Real(IDC_EXPORT_GCODE_STEP_DOWN, StepDown, 0.0, MaxCamSize);
    dx.Real(IDC_EXPORT_GCODE_SPINDLE, Spindle, 0.0, cam_export::MaxGcodeSpindle);
    dx.Real(IDC_EXPORT_GCODE_SAFE_HEIGHT, SafeHeight, MinGcodeLength, MaxCamSize);
    dx.Radio(IDC_EXPORT_GCODE_CLIMB, Conventional);
    dx.Radio(IDC_EXPORT_GCODE_MILL, Wire);
    // The checks below compare fields with each other, so they run only on a save in which every
    // field passed its own range.
    if (!dx.IsSaving() || dx.Failed()) return;
    using platform::Tr;
    if (!(Plate.Thickness > 0)) {
        dx.Fail(IDC_EXPORT_PLATE_THICKNESS, Tr("Message", "板厚は 0 mm より大きくしてください。"));
        return;
    }
    // A keyway or a hub takes both of its values, or neither.
    if ((Plate.KeywayWidth > 0) != (Plate.KeywayDepth > 0)) {
        // The error goes to the field still at 0: width 6 with depth 0 marks the depth.
        dx.Fail(Plate.KeywayWidth > 0 ? IDC_EXPORT_PLATE_KEYWAY_DEPTH
                                      : IDC_EXPORT_PLATE_KEYWAY_WIDTH,
                Tr("Message", "キー溝には幅と深さの両方を入れてください (なしは 0 と 0)。"));
        // Stops here so that one save reports one problem.
        return;
    }
    // Same pairing as the keyway: diameter 30 with length 0 marks the length, while 0 and 0 pass
    // as no hub.
    if ((Plate.HubDiameter > 0) != (Plate.HubLength > 0))
        dx.Fail(Plate.HubDiameter > 0 ? IDC_EXPORT_PLATE_HUB_LENGTH : IDC_EXPORT_PLATE_HUB_DIAMETER,
                Tr("Message", "ハブには直径と長さの両方を入れてください (なしは 0 と 0)。"));
}

bool RunExportDialog(QWidget* owner, cam_export::ExportOptions& options, CamPlate& plate,
                     cam_export::GcodeOptions& gcode) {
    CExportDlg dlg(owner);
    dlg.Feed = gcode.Feed;
    dlg.Depth = gcode.Depth;
    dlg.StepDown = gcode.StepDown;
    dlg.Spindle = gcode.Spindle;
    dlg.SafeHeight = gcode.SafeHeight;
    // The sense is inverted: Climb true becomes index 0, the first button.
    dlg.Conventional = gcode.Climb ? 0 : 1;
    dlg.Wire = gcode.Machine == cam_export::GcodeMachine::Wire ? 1 : 0;
    dlg.Tolerance = options.Tolerance;
    dlg.CutterRadius = options.CutterRadius;
    dlg.AllowUndercut = options.AllowUndercut ? 1 : 0;
    dlg.Plate = plate;
    // In the order of the radio buttons.
    constexpr cam_export::DxfEntities kEntities[] = {cam_export::DxfEntities::Bulges,
                                                     cam_export::DxfEntities::Arcs,
                                                     cam_export::DxfEntities::Chords};
    // The index in the table is the button number, so Arcs gives 1. A value not in the table gives
    // 3, one past the last button.
    dlg.DxfEntities =
        static_cast<int>(std::find(std::begin(kEntities), std::end(kEntities), options.Entities) -
                         std::begin(kEntities));
    // Nothing has been written to the caller's structures yet, so leaving here keeps them as they
    // were.
    if (dlg.DoModal() != platform::kIdOk) return false;
    options.Tolerance = dlg.Tolerance;
    options.CutterRadius = dlg.CutterRadius;
    options.AllowUndercut = dlg.AllowUndercut != 0;
    // An index outside 0 to 2, such as the 3 above, leaves Entities as it was instead of reading
    // past the table.
    if (dlg.DxfEntities >= 0 && dlg.DxfEntities < static_cast<int>(std::size(kEntities)))
        options.Entities = kEntities[dlg.DxfEntities];
    plate = dlg.Plate;
    gcode.Feed = dlg.Feed;
    gcode.Depth = dlg.Depth;
    gcode.StepDown = dlg.StepDown;
    gcode.Spindle = dlg.Spindle;
    gcode.SafeHeight = dlg.SafeHeight;
    // Only index 1 means conventional; any other value counts as climb.
    gcode.Climb = dlg.Conventional != 1;
    gcode.Machine = dlg.Wire == 1 ? cam_export::GcodeMachine::Wire : cam_export::GcodeMachine::Mill;
    return true;
}
