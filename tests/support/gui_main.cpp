// One QApplication per GUI test binary, on the offscreen platform unless told otherwise.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    // A binary that ran nothing has lost its tests: fail loudly.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) return 1;
    return rc;
}
