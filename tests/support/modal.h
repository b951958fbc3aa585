// Drives modal dialogs from GUI tests: arm an action before the blocking call; it runs
// once the dialog is shown, inside the dialog's own event loop.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace testsupport {

// Runs `action` with the active modal widget as soon as one other than `outer` is
// visible (pass the outer dialog to reach a box it opens). Fails the test when none
// appears within the deadline.
inline void WhenModalShown(std::function<void(QWidget*)> action, const QWidget* outer = nullptr,
                           int timeoutMs = 10000) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, action = std::move(action), outer, deadline] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (modal && modal != outer && modal->isVisible()) {
                             timer->stop();
                             timer->deleteLater();
                             action(modal);
                             return;
                         }
                         if (deadline.hasExpired()) {
                             timer->stop();
                             timer->deleteLater();
                             ADD_FAILURE() << "no modal dialog was shown";
                             return;
                         }
                         timer->setInterval(5);
                     });
    timer->start();
}

// Ends every modal dialog still open after the deadline, so a test whose actions went
// wrong fails instead of hanging. Lives on the test's stack around the blocking call.
class ModalWatchdog {
  public:
    explicit ModalWatchdog(int timeoutMs = 20000) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            for (int i = 0; i < 16; ++i) {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog) break;
                ADD_FAILURE() << "modal dialog left open: " << dialog->windowTitle().toStdString();
                dialog->done(QDialog::Rejected);
            }
        });
        timer_.start(timeoutMs);
    }

  private:
    QTimer timer_;
};

} // namespace testsupport
