// The contact-stress dialog: the table's materials by their translated names, a user's
// material as "E_GPa,nu,allowable_MPa", refused with a message until it reads.
#include "view/stressdlg.h"

#include "base/cnumbers.h"
#include "doc/camfile.h"
#include "doc/lobrixdoc.h"
#include "model/stress.h"
#include "platform/qtstddialogs.h"
#include "platform/qtstring.h"
#include "platform/translation.h"
#include "res/resource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using platform::Tr;

using platform::ToQ;

// Makes a length entry in mm with 3 decimals. `least` is both the smallest value accepted and the
// one at which Qt shows a special text if the box has one; the crown radius relies on that with
// 0.0.
QDoubleSpinBox* LengthBox(QWidget* parent, const char* name, double least) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(least, 1e6);
    box->setDecimals(3);
    box->setSuffix(ToQ(" mm"));
    return box;
}

} // namespace

CStressDlg::CStressDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("stressDialog");
    setWindowTitle(ToQ(Tr("Stress", "接触応力設定")));
    auto* layout = new QVBoxLayout(this);
    on_ = new QCheckBox(ToQ(Tr("Stress", "接触応力を計算する(&S)")), this);
    on_->setObjectName("stressOn");
    layout->addWidget(on_);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    faceWidth_ = LengthBox(this, "faceWidth", 0.001);
    form->addRow(ToQ(Tr("Stress", "面幅(&W):")), faceWidth_);
    // The translated label is a temporary string that lives until the end of this statement. That
    // is enough, because AddMaterial converts it to a QString before returning.
    cam_ = AddMaterial(form, Tr("Stress", "カムの材料(&C):").c_str(), "camMaterial");
    roller_ =
        AddMaterial(form, Tr("Stress", "ローラ (従動節) の材料(&R):").c_str(), "rollerMaterial");
    crown_ = LengthBox(this, "crownRadius", 0.0);
    // Qt shows this text in place of the number when the box is at its minimum, so it stands for a
    // radius of 0 only as long as the minimum above is 0.0.
    crown_->setSpecialValueText(ToQ(Tr("Stress", "0 mm (円筒ローラ)")));
    form->addRow(ToQ(Tr("Stress", "クラウン半径(&K):")), crown_);
    auto* note = new QLabel(ToQ(Tr("Stress", "接触力は動力学設定の値から計算します。")), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("buttons");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(on_, &QCheckBox::toggled, this, [this] { EnableValues(); });
}

// Adds a material's choice and its line of numbers to the form. Each table row carries its key as
// item data; the user's own entry carries an empty one and must stay last, as ShowMaterial falls
// back to the last row and the other methods recognise it by the empty key.
CStressDlg::MaterialControls CStressDlg::AddMaterial(QFormLayout* form, const char* label,
                                                     const char* name) {
    MaterialControls c;
    c.choice = new QComboBox(this);
    c.choice->setObjectName(name);
    for (const MaterialRow& row : MaterialTable())
        c.choice->addItem(ToQ(Tr("Material", row.nameJa)), ToQ(row.key));
    c.choice->addItem(ToQ(Tr("Stress", "ユーザー定義")), QString());
    c.numbers = new QLineEdit(this);
    c.numbers->setObjectName(QString(name) + "Values");
    c.numbers->setPlaceholderText(ToQ("E_GPa,nu,allowable_MPa"));
    form->addRow(ToQ(label), c.choice);
    form->addRow(ToQ(Tr("Stress", "E (GPa), ν, 許容応力 (MPa):")), c.numbers);
    // Connected after the items are in: adding the first one changes the current index, and
    // EnableValues would then run while the other controls are not yet made.
    connect(c.choice, &QComboBox::currentIndexChanged, this, [this] { EnableValues(); });
    return c;
}

// Selects the row whose key matches the stored text, or the user's own row when the text does not
// parse or its key is not listed. The numbers are filled in for a table material too, so that
// switching to the user's own starts from them.
void CStressDlg::ShowMaterial(MaterialControls& c, const std::string& text) {
    const std::optional<Material> m = ParseMaterial(text);
    const int row = c.choice->findData(ToQ(m ? m->key : std::string()));
    c.choice->setCurrentIndex(row >= 0 ? row : c.choice->count() - 1);
    if (m)
        c.numbers->setText(ToQ(cnum::Shortest(m->eGPa) + "," + cnum::Shortest(m->nu) + "," +
                               cnum::Shortest(m->allowableMPa)));
}

// Puts the chosen material into `text`: the key of a table row, or the typed numbers once they
// parse, written anew by MaterialText. When they do not, it shows the message, selects the entry
// for correction and returns false with `text` unchanged.
bool CStressDlg::TakeMaterial(MaterialControls& c, std::string& text) {
    const std::string key = c.choice->currentData().toString().toStdString();
    if (!key.empty()) {
        text = key;
        return true;
    }
    const std::optional<Material> m = ParseMaterial(c.numbers->text().toStdString());
    if (!m) {
        platform::MessageBox(Tr("Message", "材料は E (GPa, 0 より大), ν (0 以上 0.5 未満), 許容"
                                           "応力 (MPa, 0 より大) をコンマで区切って入力して"
                                           "ください。"),
                             this);
        c.numbers->setFocus();
        c.numbers->selectAll();
        return false;
    }
    text = MaterialText(*m);
    return true;
}

void CStressDlg::EnableValues() {
    const bool on = on_->isChecked();
    faceWidth_->setEnabled(on);
    crown_->setEnabled(on);
    for (MaterialControls* c : {&cam_, &roller_}) {
        c->choice->setEnabled(on);
        // The numbers are open only for the user's own material, the row with empty data.
        c->numbers->setEnabled(on && c->choice->currentData().toString().isEmpty());
    }
}

// OK arrives here through accept. Returning without calling the base keeps the dialog open, so a
// material that does not read can be corrected. The || stops at the first failure, so one message
// appears at a time. Cancel, or OK with the calculation switched off, skips the check.
void CStressDlg::done(int result) {
    if (result == QDialog::Accepted && on_->isChecked() &&
        (!TakeMaterial(cam_, camText_) || !TakeMaterial(roller_, rollerText_)))
        return;
    QDialog::done(result);
}

bool CStressDlg::Run(bool& on, StressInputs& values) {
    on_->setChecked(on);
    faceWidth_->setValue(values.FaceWidth);
    crown_->setValue(values.CrownRadius);
    ShowMaterial(cam_, values.CamMaterial);
    ShowMaterial(roller_, values.RollerMaterial);
    // Called directly because the setters above emit nothing when a value stays the same, as with
    // an unticked box that is to be unticked.
    EnableValues();
    if (exec() != QDialog::Accepted) return false;
    on = on_->isChecked();
    // Switched off, only `on` is reported and `values` stays as passed in; on Cancel both
    // arguments are untouched.
    if (!on) return true;
    values.FaceWidth = faceWidth_->value();
    values.CrownRadius = crown_->value();
    values.CamMaterial = camText_;
    values.RollerMaterial = rollerText_;
    return true;
}

// Edits copies and writes to the design only after OK. The state before is taken ahead of the
// change, so that the undo step can restore it. Switching the calculation off drops its inputs, so
// the dialog next opens with the defaults of StressInputs unless they are restored.
void EditStressSettings(CLobrixDoc& doc, QWidget* owner) {
    CLobrix& m = doc.Lobrix;
    CStressDlg dlg(owner);
    bool on = m.Stress.Inputs.has_value();
    StressInputs values = m.Stress.Inputs.value_or(StressInputs{});
    if (!dlg.Run(on, values)) return;
    const StoredDesign before = StoredDesign::Of(m);
    // The values given here replace a damaged block; like the dynamics, they are saved with
    // the design.
    m.Stress = {on ? std::optional<StressInputs>(values) : std::nullopt, false};
    doc.RecordDesignChange(ID_STRESS_SETTINGS, before);
    doc.UpdateDesignCheck();
    doc.UpdateAllViews(nullptr, 0, nullptr);
}
