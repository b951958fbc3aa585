// The displacement-table editor (template 133). Its sorted list box is the working copy
// of the table: one row per point, "angle lift  name", the curve law as the row's data.
// Only OK writes the rows back into the table.
#pragma once

#include "model/lobrix.h"
#include "platform/qtdialog.h"

#include <string>
#include <vector>

class CLiftCurveDlg : public platform::Dialog {
  public:
    explicit CLiftCurveDlg(QWidget* owner = nullptr);

    // Exchanged in this order.
    double Angle = 0.0; // 0 to 360; add/change ignores 0, the implicit start point
    double Lift = 0.0;  // 0 to 500
    int Curve = -1;     // CurveKind, the selection of drop-down 1005
    double Step = 0.0;  // calculation step, no range; the caller mends it
    // The model's table: read when the dialog opens, replaced on OK.
    std::vector<LiftPoint>* Table = nullptr;

    // The name of a row that does not rise or fall.
    static constexpr const char* DwellName = "停留";
    // The display name of a curve law; codes outside 0 to 8 get a neutral "(種類 N)".
    static std::string CurveName(int kind);
    // "%6.1lf %8.1lf  %s" in the C locale.
    static std::string RowText(double angle, double lift, const std::string& name);
    // The first two numbers of a row's text, as "%lf %lf" reads them.
    static bool ParseRowText(const std::string& text, double& angle, double& lift);

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id, platform::Notify code) override;

  private:
    bool ReadRow(int index, LiftPoint& point) const;
    // Adds a row in its sorted place; returns its index.
    int AddRow(const LiftPoint& point, bool dwell);
    void RefreshDwellNames();
    void OnAddChange();
    void OnDelete();
    void OnSelChange();
};
