#include "window/frmApp.h"

void frmApp::Form_Load() {}
void frmApp::Form_Resize() {}
void frmApp::Form_QueryUnload() {}
void frmApp::tmrUnload_Timer() {}
void frmApp::tabWhat_Click() {}
void frmApp::sldFnames_MouseMove() {}
void frmApp::sldFsize_MouseMove() {}
void frmApp::sldFsize_KeyDown() {}
void frmApp::sldFsize_KeyUp() {}
void frmApp::chkHdd_Click() {}
void frmApp::btnBrowse_Click() {}
void frmApp::img_Click() {}
void frmApp::tmrBall_Timer() {}
