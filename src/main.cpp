#include "window/frmApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    frmApp window;
    window.show();
    return app.exec();
}
