// The displacement-table editor: rows of the list box read back through their text (one
// decimal) and item data, add/change and delete on the working copy, dwell names kept
// up to date, and the write-back on OK.
#include "view/liftcurvedlg.h"

#include "doc/cnumbers.h"
#include "res/dialogs.h"
#include "res/resource.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

const char* const kCurveNames[9] = {"等速度",   "等加速度", "単弦",         "ｻｲｸﾛｲﾄﾞ",
                                    "変形台形", "変形正弦", "変形等速度",   "3-4-5次多項式",
                                    "4-5-6-7次多項式"};

} // namespace

CLiftCurveDlg::CLiftCurveDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_LIFTCURVE), owner) {}

std::string CLiftCurveDlg::CurveName(int kind) {
    if (kind >= 0 && kind < static_cast<int>(std::size(kCurveNames))) return kCurveNames[kind];
    std::string name = "(種類 ";
    cnum::AppendInt(name, kind);
    name += ")";
    return name;
}

std::string CLiftCurveDlg::RowText(double angle, double lift, const std::string& name) {
    std::string text;
    cnum::AppendFixedWidth(text, angle, 6, 1);
    text += ' ';
    cnum::AppendFixedWidth(text, lift, 8, 1);
    text += "  ";
    text += name;
    return text;
}

bool CLiftCurveDlg::ParseRowText(const std::string& text, double& angle, double& lift) {
    cnum::Scanner scan(text);
    double a = 0.0, l = 0.0;
    if (!scan.Real(a) || !scan.Real(l)) return false;
    angle = a;
    lift = l;
    return true;
}

void CLiftCurveDlg::DoDataExchange(platform::DataExchange& dx) {
    dx.Real(IDC_LIFT_ANGLE, Angle, 0.0, 360.0);
    dx.Real(IDC_LIFT_VALUE, Lift, 0.0, 500.0);
    if (!dx.Failed()) {
        platform::ComboBoxRef combo = GetComboBox(IDC_CURVE_COMBO);
        if (!dx.IsSaving()) {
            combo.SetCurSel(Curve);
        } else if (combo.GetCurSel() >= 0) {
            Curve = combo.GetCurSel();
        }
        // An empty selection (a row of an unknown law was picked) keeps that row's code,
        // so changing its lift does not change its law.
    }
    dx.Real(IDC_LIFT_STEP, Step);
}

bool CLiftCurveDlg::OnInitDialog() {
    const bool focusFirst = platform::Dialog::OnInitDialog();
    platform::ComboBoxRef combo = GetComboBox(IDC_CURVE_COMBO);
    for (const char* name : kCurveNames)
        combo.AddString(name);
    combo.SetCurSel(0);
    if (Table != nullptr) {
        // Dwell names follow the table's own order here; the list sorts the rows.
        double previous = 0.0;
        for (const LiftPoint& p : *Table) {
            AddRow(p, IsDwell(p.Lift, previous));
            previous = p.Lift;
        }
    }
    return focusFirst;
}

bool CLiftCurveDlg::ReadRow(int index, LiftPoint& point) const {
    const platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
    double angle = 0.0, lift = 0.0;
    if (!ParseRowText(list.GetText(index), angle, lift)) return false;
    point = {angle, lift, static_cast<int>(list.GetItemData(index))};
    return true;
}

int CLiftCurveDlg::AddRow(const LiftPoint& point, bool dwell) {
    platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
    const int index =
        list.AddString(RowText(point.Angle, point.Lift, dwell ? DwellName : CurveName(point.Kind)));
    list.SetItemData(index, point.Kind);
    return index;
}

void CLiftCurveDlg::RefreshDwellNames() {
    platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
    double previous = 0.0;
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        LiftPoint p{};
        if (!ReadRow(i, p)) continue;
        // Replaced at its own index: the text before the name, which orders the rows,
        // stays the same, and no row is visited twice or skipped.
        const std::string text =
            RowText(p.Angle, p.Lift, IsDwell(p.Lift, previous) ? DwellName : CurveName(p.Kind));
        const int selected = list.GetCurSel();
        list.DeleteString(i);
        list.InsertString(i, text);
        list.SetItemData(i, p.Kind);
        if (selected == i) list.SetCurSel(i);
        previous = p.Lift;
    }
}

void CLiftCurveDlg::OnCommand(int id, platform::Notify code) {
    if (id == IDC_ADD_CHANGE && code == platform::Notify::Clicked)
        OnAddChange();
    else if (id == IDC_DELETE && code == platform::Notify::Clicked)
        OnDelete();
    else if (id == IDC_LIFT_LIST && code == platform::Notify::SelChange)
        OnSelChange();
}

void CLiftCurveDlg::OnAddChange() {
    if (!UpdateData(true)) return;
    if (!(Angle > 0.0) || Angle > 360.0) return;
    if (Lift < 0.0 || Lift > 500.0) return;
    platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        LiftPoint p{};
        if (ReadRow(i, p) && p.Angle == Angle) {
            list.DeleteString(i);
            break;
        }
    }
    AddRow({Angle, Lift, Curve}, false);
    RefreshDwellNames();
}

void CLiftCurveDlg::OnDelete() {
    UpdateData(true); // a refused field is reported; the deletion goes on regardless
    platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
    const int selected = list.GetCurSel();
    if (selected >= 0) list.DeleteString(selected);
    RefreshDwellNames();
}

void CLiftCurveDlg::OnSelChange() {
    const int selected = GetListBox(IDC_LIFT_LIST).GetCurSel();
    if (selected < 0) return;
    LiftPoint p{};
    if (!ReadRow(selected, p)) return;
    Angle = p.Angle;
    Lift = p.Lift;
    Curve = p.Kind;
    UpdateData(false);
}

void CLiftCurveDlg::OnOK() {
    if (!UpdateData(true)) return;
    if (Table != nullptr) {
        Table->clear();
        const platform::ListBoxRef list = GetListBox(IDC_LIFT_LIST);
        const int count = list.GetCount();
        for (int i = 0; i < count; ++i) {
            LiftPoint p{};
            if (ReadRow(i, p)) Table->push_back(p);
        }
    }
    EndDialog(platform::kIdOk);
}
