#include "platform/Desktop.h"

#include "platform/NativePath.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void openWithAssociatedProgram(const std::string& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(displayPath(path)));
}

void showFolder(const std::string& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(displayPath(folder)));
}

} // namespace platform
