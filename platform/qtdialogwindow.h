// The Qt window of a template dialog while it runs, shared by the dialog's sources only.
#pragma once

#include "platform/qtdialog.h"

#include <QDialog>
#include <QPainter>

#include <vector>

namespace platform {

// Marks a list or combo box created with the Sorted style.
inline const char* const kSortedProperty = "lobrixSorted";

class DialogWindow final : public QDialog {
  public:
    DialogWindow(Dialog& dialog, QWidget* parent)
        : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
          dialog_(dialog) {}

    std::vector<QWidget*> controls; // parallel to the template's controls
    bool ended = false;
    int result = kIdCancel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        dialog_.Paint(painter);
    }
    // Escape and the close box arrive here; the dialog decides whether it ends.
    void reject() override { dialog_.Cancel(); }
    void accept() override { dialog_.Dispatch(kIdOk, Notify::Clicked); }

  private:
    Dialog& dialog_;
};

} // namespace platform
