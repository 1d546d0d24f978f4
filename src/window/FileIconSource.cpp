#include "window/FileIconSource.h"

#include "platform/NativePath.h"

#include <QFileInfo>

namespace {

// The bytes after the name's last dot, as QFileInfo::suffix takes them; none without a dot.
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
        const auto known = bySuffixBytes_.find(bytes);
        if (known != bySuffixBytes_.end()) return known->second;
    }
    const QFileInfo info(platform::displayPath(path));
    const QString suffix = info.suffix();
    if (suffix.isEmpty()) return provider_.icon(info);
    auto found = bySuffix_.constFind(suffix);
    if (found == bySuffix_.constEnd()) found = bySuffix_.insert(suffix, provider_.icon(info));
    if (!bytes.empty()) bySuffixBytes_.emplace(bytes, *found);
    return *found;
}
