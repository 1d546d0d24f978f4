#include "window/FileTypeProbe.h"

#include "platform/NativePath.h"

#include <QByteArray>
#include <QMimeDatabase>
#include <cstdint>
#include <optional>

namespace {

// As many first bytes as the type database looks at.
constexpr std::size_t kBytesTheTypeNeeds = 16384;

// The file's first bytes, read before the type database is asked: it holds a lock of the whole
// process while it reads a device, so one file on a dead disk would stop every other look.
std::optional<QByteArray> firstBytes(const std::shared_ptr<platform::FileSystemCalls>& calls, int folder,
                                     const std::string& name) {
    const platform::Descriptor file(calls, calls->openFile(folder, name));
    if (!file.isOpen()) return std::nullopt;
    QByteArray bytes(kBytesTheTypeNeeds, Qt::Uninitialized);
    std::size_t got = 0;
    while (got < kBytesTheTypeNeeds) {
        const std::size_t read = calls->readAt(file.fd(), static_cast<std::int64_t>(got), bytes.data() + got,
                                               kBytesTheTypeNeeds - got);
        if (read == 0) break;
        got += read;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

QMimeType typeOf(const std::shared_ptr<platform::FileSystemCalls>& calls, int folder,
                 const std::string& name) {
    const QMimeDatabase types;
    const QString shown = platform::displayPath(name);
    // One type by the name settles it without the bytes, as the database itself decides.
    const QList<QMimeType> byName = types.mimeTypesForFileName(shown);
    if (byName.size() == 1) return byName.front();
    const std::optional<QByteArray> bytes = firstBytes(calls, folder, name);
    if (!bytes) return types.mimeTypeForFile(shown, QMimeDatabase::MatchExtension);
    return types.mimeTypeForFileNameAndData(shown, *bytes);
}

} // namespace

FileTypeAnswer probeFileType(const std::shared_ptr<platform::FileSystemCalls>& calls,
                             const std::string& path) {
    const platform::Descriptor folder(calls, calls->openRoot(std::string(platform::folderOf(path))));
    if (!folder.isOpen()) return {};
    const std::string name(platform::nameOf(path));
    const std::optional<platform::FileFacts> facts = calls->factsAt(folder.fd(), name);
    if (!facts) return {};
    const QMimeType type = typeOf(calls, folder.fd(), name);
    return FileTypeAnswer{true, type.iconName(), type.genericIconName()};
}
