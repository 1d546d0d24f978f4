#include "window/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a QApplication, so window and icon code works offscreen.
int main(int argc, char** argv) {
    // Also when ctest lists the tests, which it does without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::MessageBox::setUnattended(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
