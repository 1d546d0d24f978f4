#include "window/frmApp.h"

#include "results/ResultsModel.h"
#include "window/frmBrowse.h"

#include <QCloseEvent>

frmApp::frmApp(const QString& settingsPath, QWidget* parent)
    : QMainWindow(parent), model_(std::make_unique<results::ResultsModel>()), settingsPath_(settingsPath) {}

frmApp::~frmApp() = default;

QString frmApp::settingsPath() const { return settingsPath_; }
void frmApp::setEndProcess(std::function<void()> endProcess) { endProcess_ = std::move(endProcess); }
void frmApp::setSleep(std::function<void(int)> sleep) { sleep_ = std::move(sleep); }

frmBrowse* frmApp::browseWindow(bool create) {
    if (!browse_ && create) browse_ = new frmBrowse(txtSearch);
    return browse_;
}

void frmApp::closeEvent(QCloseEvent* event) { event->ignore(); }
void frmApp::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }
bool frmApp::eventFilter(QObject* watched, QEvent* event) { return QMainWindow::eventFilter(watched, event); }
