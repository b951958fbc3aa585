// One QApplication per GUI test binary, on the offscreen platform unless told otherwise.
#include "support/run_all.h"

#include <QApplication>
#include <QThreadPool>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
#if defined(__SANITIZE_THREAD__)
    // Qt's raster engine fills on this pool; two of its threads would race over the
    // pool's own lists where ThreadSanitizer cannot name a frame (tests/sound/tsan.supp).
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunAllTestsOrFail();
}
