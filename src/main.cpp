/*
 * Sets up large pages, then shows the main window and runs Qt's event loop.
 */
#include "platform/LargePages.h"
#include "window/frmApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    platform::StartWithLargePages(argv);
    QApplication app(argc, argv);
    frmApp window;
    window.show();
    return app.exec();
}
