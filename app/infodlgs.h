// The two information dialogs of the help menu: version information (IDD_ABOUTBOX) and
// operating instructions (IDD_HELP). Both close with OK and do nothing else.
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
