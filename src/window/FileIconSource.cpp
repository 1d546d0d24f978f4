#include "window/FileIconSource.h"

#include "platform/NativePath.h"

#include <QFileInfo>

FileIconSource::FileIconSource() {
    provider_.setOptions(QFileIconProvider::DontUseCustomDirectoryIcons);
}

QIcon FileIconSource::icon(const std::string& path) {
    const QFileInfo info(platform::displayPath(path));
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return provider_.icon(info);
    auto found = bySuffix_.constFind(suffix);
    if (found != bySuffix_.constEnd()) return *found;
    const QIcon icon = provider_.icon(info);
    bySuffix_.insert(suffix, icon);
    return icon;
}
