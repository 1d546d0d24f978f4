#include "platform/FileBeneath.h"

#include "platform/NativePath.h"

#include <cerrno>
#include <string>

namespace platform {
namespace {

// The open folder of `below`'s file, with errno telling why when it cannot be opened.
Descriptor openFolderOf(const std::shared_ptr<FileSystemCalls>& calls, std::string_view root,
                        std::string_view below) {
    Descriptor rootFolder(calls, calls->openRoot(std::string(root)));
    if (!rootFolder.isOpen()) return {};
    return Descriptor(calls, calls->openBeneath(rootFolder.fd(), folderOf(below)));
}

bool gone(int error) {
    return error == ENOENT;
}

} // namespace

std::optional<FileFacts> factsBeneath(std::string_view root, std::string_view below) {
    const std::shared_ptr<FileSystemCalls> calls = fileSystem();
    const Descriptor folder = openFolderOf(calls, root, below);
    if (!folder.isOpen()) return std::nullopt;
    return calls->factsAt(folder.fd(), std::string(nameOf(below)));
}

RemoveOutcome removeBeneath(std::string_view root, std::string_view below, const FileIdentity& expected) {
    const std::shared_ptr<FileSystemCalls> calls = fileSystem();
    // A call that fails sets errno; an entry of the wrong kind leaves it at 0.
    errno = 0;
    const Descriptor folder = openFolderOf(calls, root, below);
    if (!folder.isOpen()) return gone(errno) ? RemoveOutcome::Missing : RemoveOutcome::Kept;
    const std::string name(nameOf(below));
    const std::optional<FileFacts> facts = calls->factsAt(folder.fd(), name);
    if (!facts) return gone(errno) ? RemoveOutcome::Missing : RemoveOutcome::Kept;
    if (expected.inode != 0 && !(facts->identity == expected)) return RemoveOutcome::Kept;
    return calls->removeAt(folder.fd(), name) ? RemoveOutcome::Removed : RemoveOutcome::Kept;
}

} // namespace platform
