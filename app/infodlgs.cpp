// The version and operating-instruction dialogs, built from their templates.
#include "app/infodlgs.h"

#include "res/dialogs.h"
#include "res/resource.h"

namespace {

platform::DialogTemplate TemplateOf(int id) {
    const platform::DialogTemplate* t = res::LoadDialogTemplate(id);
    return t != nullptr ? *t : platform::DialogTemplate{};
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* owner) : platform::Dialog(TemplateOf(IDD_ABOUTBOX), owner) {}

CHelpDlg::CHelpDlg(QWidget* owner) : platform::Dialog(TemplateOf(IDD_HELP), owner) {}
