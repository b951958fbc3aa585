// A deliberate data race, to show that tests/sound/tsan.supp hides only Qt's own: a
// thread of ours writes a variable and a window's timer handler, called by Qt's event
// loop (Qt frames beneath it), writes it again without any synchronisation. Built in
// the ThreadSanitizer tree only; tsan_probe.sh passes when the report names both writes.
#include "platform/qtwindow.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

int gShared = 0; // the race: written by two threads, no lock, no atomic

[[gnu::noinline]] void WriteFromOurThread() {
    gShared = 1;
}

[[gnu::noinline]] void WriteFromTimerHandler() {
    gShared = 2;
}

class ProbeWindow : public platform::Window {
  public:
    void OnTimer(int id) override {
        KillTimer(id);
        WriteFromTimerHandler();
        QApplication::quit();
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ProbeWindow window;
    if (!window.CreateChild(nullptr, {0, 0, 20, 20})) return 2;
    // The thread outlives the tick: joining it first would order the two writes.
    std::thread writer([] {
        WriteFromOurThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    if (!window.SetTimer(1, 50)) return 2;
    QApplication::exec();
    writer.join();
    // Read after the join (ordered): keeps both writes from being optimised away.
    return gShared == 2 ? 0 : 3;
}
