#include "window/FileIconSource.h"

#include "platform/FileSystem.h"
#include "platform/NativePath.h"

#include <QFileInfo>

namespace {

// The bytes after the name's last dot; none without a dot.
std::string_view suffixBytes(std::string_view path) {
    const std::string_view name = platform::nameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

} // namespace

FileIconSource::FileIconSource() {
    provider_.setOptions(QFileIconProvider::DontUseCustomDirectoryIcons);
}

QIcon FileIconSource::icon(const std::string& path) {
    const std::string_view bytes = suffixBytes(path);
    if (!bytes.empty()) {
        const auto known = bySuffix_.find(bytes);
        if (known != bySuffix_.end()) return known->second;
    }
    const QIcon found = lookUp(path);
    if (!bytes.empty() && !found.isNull()) bySuffix_.emplace(bytes, found);
    return found;
}

// The provider reads the file under its text form; a path whose bytes that text does not give back
// (a name that is not UTF-8) is found by its own bytes and shown with the icon of its type by name.
QIcon FileIconSource::lookUp(const std::string& path) {
    const QString text = platform::displayPath(path);
    if (platform::nativePath(text) == path) return provider_.icon(QFileInfo(text));
    if (!platform::listedFileExists(path)) return {};
    return iconOfType(platform::displayPath(platform::nameOf(path)));
}

// What the provider shows for a file of this name: the theme's icon of its type, else the plain file icon.
QIcon FileIconSource::iconOfType(const QString& name) {
    const QMimeType type = mimeTypes_.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) icon = provider_.icon(QAbstractFileIconProvider::File);
    return icon;
}
