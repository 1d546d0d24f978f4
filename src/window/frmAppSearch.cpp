#include "window/frmApp.h"

bool frmApp::searchRunning() const { return false; }
void frmApp::btnSearch_Click() {}
void frmApp::LockSearchOptions(bool) {}
void frmApp::txtSearch_KeyDown(int, Qt::KeyboardModifiers) {}
void frmApp::btnPause_Click() {}
void frmApp::tmrTleft_Timer() {}
void frmApp::processEvents() {}
void frmApp::waitForEvents() {}
void frmApp::sampleYield() {}
void frmApp::sleepMs(int) {}
int frmApp::cpuUsage() const { return 100; }
std::vector<std::string> frmApp::driveList() { return {}; }
void frmApp::showFormatMessage(const QString&, const QString&) {}
void frmApp::runSearch() {}
void frmApp::setProgress(float) {}
void frmApp::setListCount(std::int64_t) {}
