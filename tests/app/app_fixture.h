// Test helper: the whole program started as InitInstance starts it (frame, view,
// document, shown on the offscreen platform), with its profile in a private directory.
#pragma once

#include "app/lobrixapp.h"
#include "app/mainfrm.h"
#include "doc/lobrixdoc.h"
#include "platform/qtdialog.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"
#include "view/lobrixview.h"

#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

class RunningApp {
  public:
    // Messages the program shows are collected instead of blocking.
    RunningApp()
        : messages_(
              [this](const std::string& text, const std::string&) { shown.push_back(text); }) {
        app = std::make_unique<CLobrixApp>(dir / "lobrix.ini");
        started = app->InitInstance();
        frame = dynamic_cast<CMainFrame*>(app->GetMainWnd());
        view = frame != nullptr ? dynamic_cast<CLobrixView*>(frame->GetActiveView()) : nullptr;
        doc = view != nullptr ? view->GetDocument() : nullptr;
        if (frame != nullptr) {
            (void)QTest::qWaitForWindowExposed(frame->GetWidget());
            Settle();
        }
    }
    ~RunningApp() {
        if (app != nullptr && app->GetDocTemplate() != nullptr)
            app->GetDocTemplate()->CloseAllDocuments();
        app.reset();
    }
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    bool Ok() const { return started && frame && view && doc; }

    // Runs command `id` with `action` driving the modal dialog it opens.
    void RunDialog(int id, std::function<void(QWidget*)> action) {
        WhenModalShown(std::move(action));
        ModalWatchdog watchdog;
        frame->RouteCommand(id);
    }

    // Lets pending paints and copies run.
    void Settle() {
        QCoreApplication::processEvents();
        if (view != nullptr) view->UpdateWindow();
        QCoreApplication::processEvents();
    }

    std::string ProfilePath() const { return dir / "lobrix.ini"; }

    TempDir dir;
    std::vector<std::string> shown; // message box texts
    std::unique_ptr<CLobrixApp> app;
    bool started = false;
    CMainFrame* frame = nullptr;
    CLobrixView* view = nullptr;
    CLobrixDoc* doc = nullptr;

  private:
    platform::ScopedMessageBoxHandler messages_;
};

// The running program with a four-row table computed: rise to 10 by 90°, dwell to 180°,
// return to 0 by 270°, dwell to 360°.
class FourRowCamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(app.Ok());
        Model().LiftTable = {{90, 10, MotionLaw::Cycloid},
                             {180, 10, MotionLaw::SimpleHarmonic},
                             {270, 0, MotionLaw::Cycloid},
                             {360, 0, MotionLaw::SimpleHarmonic}};
        app.doc->Recalculate(false);
    }

    CLobrix& Model() { return app.doc->Lobrix; }

    RunningApp app;
};

} // namespace testsupport
