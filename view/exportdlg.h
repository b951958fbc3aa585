// The export dialog (IDD_EXPORT): the chord tolerance of the exported contour and the
// radius of the milling cutter whose centre path the DXF and SVG carry (0 for none), in mm,
// whether a design with an undercut is exported as the outline a cutter leaves, how the DXF
// and SVG carry the curves, and the plate the STEP and STL are made of.
#pragma once

#include "export/camshape.h"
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

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
};

// Runs the dialog on `options` and the design's `plate`; false, with both as they were, when it
// is cancelled.
bool RunExportDialog(QWidget* owner, cam_export::ExportOptions& options, CamPlate& plate);
