// The displacement-table editor: the working copy with exact values behind the list's
// one-decimal rows, filled in one step, add/change and delete on it, dwell names kept up
// to date, and the write-back on OK.
#include "view/liftcurvedlg.h"

#include "base/cnumbers.h"
#include "platform/translation.h"
#include "res/dialogs.h"
#include "res/resource.h"
#include "view/motiondesigndlg.h"

#include <algorithm>
#include <cstdint>

CLiftCurveDlg::CLiftCurveDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_LIFTCURVE), owner) {}

std::string CLiftCurveDlg::CurveName(LawCode kind) {
    if (kind.Known()) return platform::Tr("Law", Describe(kind.Law()).japanese);
    // "%1" is the code, in the C locale.
    std::string code;
    cnum::AppendInt(code, kind.Code());
    return platform::Format(platform::Tr("Law", "(種類 %1)"), {code});
}

std::string CLiftCurveDlg::DwellName() {
    return platform::Tr("Law", kDwell.japanese);
}

std::string CLiftCurveDlg::RowNumbers(double angle, double lift) {
    std::string text;
    cnum::AppendFixedWidth(text, angle, 6, 1);
    text += ' ';
    cnum::AppendFixedWidth(text, lift, 8, 1);
    return text;
}

std::string CLiftCurveDlg::RowText(double angle, double lift, const std::string& name) {
    return RowNumbers(angle, lift) + "  " + name;
}

std::vector<LiftPoint> CLiftCurveDlg::GetRows() const {
    std::vector<LiftPoint> points;
    points.reserve(rows_.size());
    for (const Row& r : rows_)
        points.push_back(r.point);
    return points;
}

CLiftCurveDlg::Row CLiftCurveDlg::MakeRow(const LiftPoint& point, bool dwell) {
    return Row{point, RowNumbers(point.Angle, point.Lift), dwell};
}

std::string CLiftCurveDlg::TextOf(const Row& row) {
    return row.numbers + "  " + (row.dwell ? DwellName() : CurveName(row.point.Kind));
}

bool CLiftCurveDlg::Before(const Row& a, const Row& b) {
    if (a.numbers != b.numbers) return a.numbers < b.numbers;
    return a.point.Angle < b.point.Angle;
}

void CLiftCurveDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_LIFT_ANGLE, Angle, 0.0, 360.0);
    dx.Real(IDC_LIFT_VALUE, Lift, 0.0, 500.0);
    if (!dx.IsSaving() && !dx.Failed()) {
        // Exact values: the shortest text that reads back as the same number, so that
        // add/change of a picked row finds that row and keeps its values.
        SetDlgItemText(IDC_LIFT_ANGLE, cnum::Exact(Angle));
        SetDlgItemText(IDC_LIFT_VALUE, cnum::Exact(Lift));
    }
    if (!dx.Failed()) {
        platform::ComboBoxRef combo = GetComboBox(IDC_CURVE_COMBO);
        if (!dx.IsSaving()) {
            combo.SetCurSel(Curve.Known() ? Curve.Code() : -1);
        } else if (combo.GetCurSel() >= 0) {
            Curve = static_cast<MotionLaw>(combo.GetCurSel()); // the laws in code order
        }
        // An empty selection (a row of an unknown law was picked) keeps that row's code,
        // so changing its lift does not change its law.
    }
    dx.Real(IDC_LIFT_STEP, Step);
}

bool CLiftCurveDlg::OnInitDialog() {
    const bool focusFirst = platform::Dialog::OnInitDialog();
    platform::ComboBoxRef combo = GetComboBox(IDC_CURVE_COMBO);
    for (const LawInfo& law : kLawTable)
        combo.AddString(platform::Tr("Law", law.japanese));
    combo.SetCurSel(0);
    rows_.clear();
    if (Table != nullptr) {
        // Dwell names follow the table's own order here; the list sorts the rows, all at
        // once: a row-by-row sorted insert costs a minute for a million rows.
        rows_.reserve(Table->size());
        double previous = 0.0;
        for (const LiftPoint& p : *Table) {
            rows_.push_back(MakeRow(p, IsDwell(p.Lift, previous)));
            previous = p.Lift;
        }
        std::stable_sort(rows_.begin(), rows_.end(), Before);
        std::vector<std::string> texts;
        texts.reserve(rows_.size());
        for (const Row& r : rows_)
            texts.push_back(TextOf(r));
        GetListBox(IDC_LIFT_LIST).InsertStrings(-1, texts);
    }
    RefreshConditionsButton();
    return focusFirst;
}

int CLiftCurveDlg::AddRow(const LiftPoint& point) {
    Row row = MakeRow(point, false);
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), row, Before);
    const int index = static_cast<int>(at - rows_.begin());
    GetListBox(IDC_LIFT_LIST).InsertString(index, TextOf(row));
    rows_.insert(at, std::move(row));
    return index;
}

void CLiftCurveDlg::RefreshDwellNames() {
    platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
    double previous = 0.0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& r = rows_[i];
        // Only the name changes, so each row keeps its place.
        const bool dwell = IsDwell(r.point.Lift, previous);
        if (dwell != r.dwell) {
            r.dwell = dwell;
            list.SetText(static_cast<int>(i), TextOf(r));
        }
        previous = r.point.Lift;
    }
    // The refreshed list has no selection: a second 削除 must not delete another row.
    list.SetCurSel(-1);
}

void CLiftCurveDlg::OnCommand(int id, platform::Notify code) {
    if (id == IDC_ADD_CHANGE && code == platform::Notify::Clicked)
        OnAddChange();
    else if (id == IDC_DELETE && code == platform::Notify::Clicked)
        OnDelete();
    else if (id == IDC_LIFT_LIST && code == platform::Notify::SelChange)
        OnSelChange();
    else if (id == IDC_CURVE_COMBO && code == platform::Notify::SelChange)
        RefreshConditionsButton();
    else if (id == IDC_CONDITIONS && code == platform::Notify::Clicked)
        OnConditions();
}

void CLiftCurveDlg::RefreshConditionsButton() {
    const int law = GetComboBox(IDC_CURVE_COMBO).GetCurSel();
    EnableDlgItem(IDC_CONDITIONS,
                  law >= 0 && Describe(static_cast<MotionLaw>(law)).input != LawInput::None);
}

std::shared_ptr<const DesignedMotion> CLiftCurveDlg::DesignFor(const LiftPoint& point) const {
    const LawInput input = Describe(point.Kind.Law()).input;
    if (input == LawInput::None || !point.Kind.Known()) return nullptr;
    for (const Row& r : rows_) {
        const std::shared_ptr<const DesignedMotion>& d = r.point.Design;
        if (r.point.Angle != point.Angle || !d || d->damaged) continue;
        const bool fits = input == LawInput::Conditions ? !d->design.conditions.empty()
                                                        : !d->design.points.empty();
        if (fits) return d;
    }
    auto d = std::make_shared<DesignedMotion>();
    if (input == LawInput::Conditions) {
        std::vector<LiftPoint> table;
        const std::size_t row = PlacePoint(point, table);
        d->design = DefaultConditions(table, row);
    }
    return d;
}

std::size_t CLiftCurveDlg::PlacePoint(const LiftPoint& point, std::vector<LiftPoint>& table) const {
    table.clear();
    for (const Row& r : rows_)
        if (r.point.Angle != point.Angle) table.push_back(r.point);
    const auto at =
        std::upper_bound(table.begin(), table.end(), point,
                         [](const LiftPoint& a, const LiftPoint& b) { return a.Angle < b.Angle; });
    const std::size_t row = static_cast<std::size_t>(at - table.begin());
    table.insert(at, point);
    return row;
}

void CLiftCurveDlg::OnConditions() {
    if (!UpdateData(true)) return;
    if (!(Angle > 0.0) || Angle > 360.0) return;
    if (Lift < 0.0 || Lift > 500.0) return;
    LiftPoint point{Angle, Lift, Curve};
    const std::shared_ptr<const DesignedMotion> initial = DesignFor(point);
    if (!initial) return;
    std::vector<LiftPoint> table;
    const std::size_t row = PlacePoint(point, table);
    CMotionDesignDlg dlg(GetDlgItem(IDC_CONDITIONS)->window(), table, row, initial->design,
                         LiftUnit);
    if (dlg.exec() != QDialog::Accepted) return;
    auto design = std::make_shared<DesignedMotion>();
    design->design = dlg.Result();
    point.Design = std::move(design);
    ReplaceRow(point);
}

void CLiftCurveDlg::OnAddChange() {
    if (!UpdateData(true)) return;
    if (!(Angle > 0.0) || Angle > 360.0) return;
    if (Lift < 0.0 || Lift > 500.0) return;
    LiftPoint point{Angle, Lift, Curve};
    point.Design = DesignFor(point);
    ReplaceRow(point);
}

void CLiftCurveDlg::ReplaceRow(const LiftPoint& point) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].point.Angle == point.Angle) {
            GetListBox(IDC_LIFT_LIST).DeleteString(static_cast<int>(i));
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    AddRow(point);
    RefreshDwellNames();
}

void CLiftCurveDlg::OnDelete() {
    UpdateData(true); // a refused field is reported; the deletion goes on regardless
    platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
    const int selected = list.GetCurSel();
    if (selected >= 0 && static_cast<std::size_t>(selected) < rows_.size()) {
        list.DeleteString(selected);
        rows_.erase(rows_.begin() + selected);
    }
    RefreshDwellNames();
}

void CLiftCurveDlg::OnSelChange() {
    const int selected = GetListBox(IDC_LIFT_LIST).GetCurSel();
    if (selected < 0 || static_cast<std::size_t>(selected) >= rows_.size()) return;
    const LiftPoint& p = rows_[static_cast<std::size_t>(selected)].point;
    Angle = p.Angle;
    Lift = p.Lift;
    Curve = p.Kind;
    UpdateData(false);
    RefreshConditionsButton();
}

void CLiftCurveDlg::OnOK() {
    // The rows are the table; what is left in the point fields (a refused angle, say) is
    // not written by OK and does not hold it up. The step is.
    platform::DataExchange dx(*this, true);
    dx.Real(IDC_LIFT_STEP, Step);
    if (dx.Failed()) return;
    if (Table != nullptr) *Table = GetRows();
    EndDialog(platform::kIdOk);
}
