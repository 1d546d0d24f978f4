#include "window/frmApp.h"

#include "window/SettingsFile.h"

#include <QCheckBox>
#include <QSlider>

namespace {

bool hasOptionControls(const frmApp& w) {
    return w.chkSubfolders && w.chkFcontent && w.chkFnames && w.chkFsize && w.sldFsize && w.sldFnames &&
           w.sldCPU;
}

int tick(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

settings::Options currentOptions(const frmApp& w) {
    return {tick(w.chkSubfolders), tick(w.chkFcontent),  tick(w.chkFnames), tick(w.chkFsize),
            w.sldFsize->value(),   w.sldFnames->value(), w.sldCPU->value()};
}

} // namespace

// The controls hold their start-up values here, so a value the file cannot give keeps its default.
void frmApp::LoadSettings() {
    if (!hasOptionControls(*this)) return;
    const std::optional<QByteArray> text = settings::readSettingsFile(settingsPath());
    if (!text) return;
    const settings::Options options = settings::ParseSettings(*text, currentOptions(*this));
    chkSubfolders->setChecked(options.chkSubfolders != 0);
    chkFcontent->setChecked(options.chkFcontent != 0);
    chkFnames->setChecked(options.chkFnames != 0);
    chkFsize->setChecked(options.chkFsize != 0);
    sldFsize->setValue(options.sldFsize);
    sldFnames->setValue(options.sldFnames);
    sldCPU->setValue(options.sldCPU);
}

// A file that cannot be written is left as it was; shutdown goes on regardless.
void frmApp::SaveSettings() {
    if (!hasOptionControls(*this)) return;
    settings::writeSettingsFile(settingsPath(), settings::SerializeSettings(currentOptions(*this)));
}
