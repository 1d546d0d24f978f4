/*
 * Converts paths between file-system bytes and QString with QFile's file-name encoding, and splits
 * a path at its last separator.
 */
#include "platform/NativePath.h"

#include <QFile>

namespace platform {

QString displayPath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string nativePath(const QString& text) {
    const QByteArray bytes = QFile::encodeName(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string_view folderOf(std::string_view path) {
    const size_t cut = path.rfind(kSeparator);
    // The separator stays with the folder, so folderOf(p) + nameOf(p) == p; for example "a/b/c"
    // gives "a/b/" and "c".
    return cut == std::string_view::npos ? std::string_view() : path.substr(0, cut + 1);
}

std::string_view nameOf(std::string_view path) {
    const size_t cut = path.rfind(kSeparator);
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

} // namespace platform
