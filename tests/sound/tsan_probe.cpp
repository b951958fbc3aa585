// Two deliberate data races, to show that tests/sound/tsan.supp hides only Qt's own: a
// thread of ours writes a variable and a buffer, and a window's timer handler, called by
// Qt's event loop, writes the variable again and copies the buffer into a QByteArray
// (Qt Core's memcpy reads it), without any synchronisation. Built in the
// ThreadSanitizer tree only; tsan_probe.sh passes when the two reports name both sides.
#include "platform/qtwindow.h"

#include <QApplication>
#include <QByteArray>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

int gShared = 0;    // the first race: written by two threads, no lock, no atomic
char gBuffer[4096]; // the second: written by our thread, read by Qt's memcpy
qsizetype gCopied = 0;

[[gnu::noinline]] void WriteFromOurThread() {
    gShared = 1;
}

[[gnu::noinline]] void WriteBufferFromOurThread() {
    for (char& c : gBuffer)
        c = 'x';
}

[[gnu::noinline]] void WriteFromTimerHandler() {
    gShared = 2;
}

class ProbeWindow : public platform::Window {
  public:
    void OnTimer(int id) override {
        KillTimer(id);
        WriteFromTimerHandler();
        const QByteArray copy(gBuffer, sizeof gBuffer);
        gCopied = copy.size();
        QApplication::quit();
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ProbeWindow window;
    if (!window.CreateChild(nullptr, {0, 0, 20, 20})) return 2;
    // The thread outlives the tick: joining it first would order the writes.
    std::thread writer([] {
        WriteFromOurThread();
        WriteBufferFromOurThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    if (!window.SetTimer(1, 50)) return 2;
    QApplication::exec();
    writer.join();
    // Read after the join (ordered): keeps the writes and the copy from being optimised away.
    return gShared == 2 && gCopied == sizeof gBuffer ? 0 : 3;
}
