#include "window/frmApp.h"

void frmApp::ListView1_ColumnClick(int) {}
void frmApp::ListView1_MouseMove() {}
void frmApp::ListView1_MouseUp(Qt::MouseButton, const QPoint&) {}
void frmApp::ListView1_DblClick() {}
void frmApp::mnuRun_Click() {}
void frmApp::mnuDel_Click() {}
void frmApp::mnuFolder_Click() {}
void frmApp::DoFileAction(const QString&) {}
std::int64_t frmApp::CountSelectedRows() const { return 0; }
void frmApp::mnuSelDupeGroup_Click() {}
