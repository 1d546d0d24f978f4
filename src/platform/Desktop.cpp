#include "platform/Desktop.h"

#include "platform/NativePath.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

// The file URL of a path's own bytes: every byte beyond ASCII is percent-encoded as it stands, so a
// name that is not UTF-8 reaches the desktop as the file it names, not as replacement characters.
QUrl fileUrl(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"), QUrl::StrictMode);
}

void openWithAssociatedProgram(const std::string& path) {
    QDesktopServices::openUrl(fileUrl(path));
}

void showFolder(const std::string& folder) {
    QDesktopServices::openUrl(fileUrl(folder));
}

} // namespace platform
