// The contact-stress dialog (plain Qt, in layouts): whether the design's stress is computed,
// the face width, the cam's and the roller's materials (a row of the table or the user's
// three numbers) and the roller's crown radius.
#pragma once

#include "model/stress_inputs.h"

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

class CLobrixDoc;

// The command: the dialog on the document's design; a change is one step of its undo.
void EditStressSettings(CLobrixDoc& doc, QWidget* owner);

class CStressDlg : public QDialog {
  public:
    explicit CStressDlg(QWidget* owner);

    // Shows these, runs the dialog and, on OK, leaves in them what was entered.
    bool Run(bool& on, StressInputs& values);

  private:
    struct MaterialControls {
        QComboBox* choice = nullptr;
        QLineEdit* numbers = nullptr;
    };
    MaterialControls AddMaterial(QFormLayout* form, const char* label, const char* name);
    void ShowMaterial(MaterialControls& c, const std::string& text);
    // The material as entered; empty (with a message, the line focused) when its numbers are
    // not a material.
    bool TakeMaterial(MaterialControls& c, std::string& text);
    void EnableValues();
    void done(int result) override;

    QCheckBox* on_ = nullptr;
    QDoubleSpinBox* faceWidth_ = nullptr;
    QDoubleSpinBox* crown_ = nullptr;
    MaterialControls cam_, roller_;
    std::string camText_, rollerText_;
};
