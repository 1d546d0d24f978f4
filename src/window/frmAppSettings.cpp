#include "window/frmApp.h"

void frmApp::LoadSettings() {}
void frmApp::SaveSettings() {}
