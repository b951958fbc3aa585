// The export dialog (IDD_EXPORT): the chord tolerance of the exported contour and the
// radius of the milling cutter whose centre path the DXF and SVG carry (0 for none), in mm,
// and whether a design with an undercut is exported as the outline a cutter leaves; the plate
// the STEP and STL are made of.
#pragma once

#include "model/plate.h"
#include "platform/qtdialog.h"

class CExportDlg : public platform::Dialog {
  public:
    explicit CExportDlg(QWidget* owner = nullptr);

    double Tolerance = 0.001; // mm
    double CutterRadius = 0;  // mm
    int AllowUndercut = 0;    // the check box: 0 or 1
    CamPlate Plate;

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
};
