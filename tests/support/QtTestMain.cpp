#include "platform/WorkerPool.h"
#include "window/MessageBox.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

// Every test program runs with a QApplication, so window and icon code works offscreen.
int main(int argc, char** argv) {
    // Also when ctest lists the tests, which it does without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::MessageBox::setUnattended(true);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // A worker still in a call (an icon lookup, a read a test held) would meet Qt's and the
    // program's statics being torn down; the program itself ends with _Exit for the same reason.
    if (!platform::WorkerPool::shared().waitUntilIdle(std::chrono::seconds(2))) {
        std::fflush(nullptr);
        std::_Exit(failed);
    }
    return failed;
}
