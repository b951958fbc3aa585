// The displacement-table editor (IDD_LIFTCURVE). Its sorted list box shows the working
// copy of the table: one row per point, "angle lift  name". Behind each row the dialog
// keeps the point itself (exact angle, lift and law), so the one-decimal text never
// changes a value. Only OK writes the rows back into the table.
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
    // The law of IDC_CURVE_COMBO; a code no law has while a row of one is picked.
    LawCode Curve = LawCode::FromFile(-1);
    double Step = 0.0; // calculation step, no range; the caller mends it
    // The model's table: read when the dialog opens, replaced on OK.
    std::vector<LiftPoint>* Table = nullptr;
    // The unit of the lift column, for the dialog of a law from data (LiftUnit).
    std::string LiftUnit = "mm";

    // The display name of a curve law; a code no law has gets a neutral "(種類 N)".
    static std::string CurveName(LawCode kind);
    // The name of a row that does not rise or fall.
    static std::string DwellName();
    // "%6.1lf %8.1lf  %s" in the C locale.
    static std::string RowText(double angle, double lift, const std::string& name);
    // Its numbers alone: "%6.1lf %8.1lf".
    static std::string RowNumbers(double angle, double lift);

    // The working copy in list order (what OK would write back).
    std::vector<LiftPoint> GetRows() const;

  protected:
    void DoDataExchange(platform::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id, platform::Notify code) override;

  private:
    struct Row {
        LiftPoint point;
        std::string numbers; // "%6.1lf %8.1lf", the part of the text that orders the rows
        bool dwell = false;
    };
    static Row MakeRow(const LiftPoint& point, bool dwell);
    static std::string TextOf(const Row& row);
    // Rows stand in the order of their text (so of their angle from 0 to 999.9); rows
    // that show the same numbers follow their exact angle, then the order they came in.
    static bool Before(const Row& a, const Row& b);
    // Adds a row in its sorted place; returns its index.
    int AddRow(const LiftPoint& point);
    void RefreshDwellNames();
    void OnAddChange();
    // Adds the point in its sorted place, instead of the row at its angle if there is one.
    void ReplaceRow(const LiftPoint& point);
    void OnDelete();
    void OnSelChange();
    // 条件…, enabled while the picked law is built from data: its dialog, whose OK adds or
    // changes the point as 追加/変更 does, with the definition.
    void OnConditions();
    void RefreshConditionsButton();
    // The edited point's row, as 追加/変更 would place it, in the working table.
    std::size_t PlacePoint(const LiftPoint& point, std::vector<LiftPoint>& table) const;
    // What a row of a law from data starts with: the definition its angle has, or the law's
    // defaults.
    std::shared_ptr<const DesignedMotion> DesignFor(const LiftPoint& point) const;

    std::vector<Row> rows_; // the list's rows, in list order
};
