#include "window/frmBrowse.h"

#include "platform/DriveList.h"

frmBrowse::frmBrowse(QLineEdit*, QWidget* parent) : QWidget(parent) {}
frmBrowse::~frmBrowse() = default;

std::vector<std::string> frmBrowse::driveEntries() const { return platform::mountedVolumes(); }
