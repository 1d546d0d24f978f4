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

// Facts of `below`'s file under the open folder `root`; a file of the root itself needs no open.
std::optional<FileFacts> factsUnder(const std::shared_ptr<FileSystemCalls>& calls, int root,
                                    std::string_view below) {
    const std::string name(nameOf(below));
    const std::string_view folder = folderOf(below);
    if (folder.find_first_not_of(kSeparator) == std::string_view::npos) return calls->factsAt(root, name);
    const Descriptor opened(calls, calls->openBeneath(root, folder));
    if (!opened.isOpen()) return std::nullopt;
    return calls->factsAt(opened.fd(), name);
}

bool gone(int error) {
    return error == ENOENT;
}

} // namespace

std::optional<FileFacts> factsBeneath(std::string_view root, std::string_view below) {
    const std::shared_ptr<FileSystemCalls> calls = fileSystem();
    const Descriptor rootFolder(calls, calls->openRoot(std::string(root)));
    if (!rootFolder.isOpen()) return std::nullopt;
    return factsUnder(calls, rootFolder.fd(), below);
}

HeldRoots::HeldRoots() : calls_(fileSystem()) {}

int HeldRoots::open(std::string_view root) {
    const std::lock_guard lock(mutex_);
    auto held = roots_.find(root);
    if (held == roots_.end()) {
        Descriptor opened(calls_, calls_->openRoot(std::string(root)));
        if (!opened.isOpen()) return -1;
        held = roots_.emplace(std::string(root), std::move(opened)).first;
    }
    return held->second.fd();
}

FactsInFolders::FactsInFolders(HeldRoots& roots) : roots_(roots), calls_(fileSystem()) {}

std::optional<FileFacts> FactsInFolders::facts(std::string_view root, std::string_view folder,
                                               const std::string& name) {
    const int rootFd = roots_.open(root);
    if (rootFd < 0) return std::nullopt;
    if (folder.find_first_not_of(kSeparator) == std::string_view::npos) return calls_->factsAt(rootFd, name);
    if (rootFd != root_ || folder != folder_ || !open_.isOpen()) {
        open_ = Descriptor(calls_, calls_->openBeneath(rootFd, folder));
        root_ = rootFd;
        folder_.assign(folder);
    }
    if (!open_.isOpen()) return std::nullopt;
    return calls_->factsAt(open_.fd(), name);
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
