// The export dialog (IDD_EXPORT): the chord tolerance of the exported contour and the
// radius of the milling cutter whose centre path the DXF and SVG carry (0 for none), in mm,
// whether a design with an undercut is exported as the outline a cutter leaves, how the DXF
// and SVG carry the curves, the plate the STEP and STL are made of, and the G-code's cut.
#pragma once

#include "export/camshape.h"
#include "export/gcodewriter.h"
#include "model/plate.h"
#include "platform/qtdialog.h"

class CExportDlg : public platform::Dialog {
  public:
    explicit CExportDlg(QWidget* owner = nullptr);

    double Tolerance = 0.001; // mm
    double CutterRadius = 0;  // mm
    int AllowUndercut = 0;    // the check box: 0 or 1
    // The radio buttons: 0 tangent arcs in one polyline, 1 ARC and LINE entities, 2 chords.
    int DxfEntities = 0;
    CamPlate Plate;
    // The G-code's values; the radio buttons: 0 climb, 1 conventional; 0 mill, 1 wire.
    double Feed = 300, Depth = 5, StepDown = 0, Spindle = 10000, SafeHeight = 5;
    int Conventional = 0;
    int Wire = 0;

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
};

// Runs the dialog on `options`, the design's `plate` and the G-code's `gcode` (its own
// values); false, with all as they were, when it is cancelled.
bool RunExportDialog(QWidget* owner, cam_export::ExportOptions& options, CamPlate& plate,
                     cam_export::GcodeOptions& gcode);
