// The version and operating-instruction dialogs, built from their templates.
#include "app/infodlgs.h"

#include "res/dialogs.h"
#include "res/resource.h"

CAboutDlg::CAboutDlg(QWidget* owner)
    : platform::Dialog(res::DialogTemplateFor(IDD_ABOUTBOX), owner) {}

CHelpDlg::CHelpDlg(QWidget* owner) : platform::Dialog(res::DialogTemplateFor(IDD_HELP), owner) {}
