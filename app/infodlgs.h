// The two information dialogs of the help menu: version information (dialog 100) and
// operating instructions (dialog 131). Both close with OK and do nothing else.
#pragma once

#include "platform/qtdialog.h"

class CAboutDlg : public platform::Dialog {
  public:
    explicit CAboutDlg(QWidget* owner = nullptr);
};

class CHelpDlg : public platform::Dialog {
  public:
    explicit CHelpDlg(QWidget* owner = nullptr);
};
