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

namespace {

// Folders held at most: each is a descriptor of the process.
constexpr std::size_t kMostHeldFolders = 256;

} // namespace

HeldFolders::HeldFolders() : calls_(fileSystem()) {}

HeldFolders::Held HeldFolders::root(std::string_view root) {
    std::unique_lock lock(mutex_);
    if (const auto held = roots_.find(root); held != roots_.end()) return held->second;
    lock.unlock();
    auto opened = std::make_shared<const Descriptor>(calls_, calls_->openRoot(std::string(root)));
    // A typed folder that cannot be opened is tried again at the next check.
    if (!opened->isOpen()) return nullptr;
    lock.lock();
    return roots_.try_emplace(std::string(root), std::move(opened)).first->second;
}

HeldFolders::Held HeldFolders::folder(std::string_view root, std::string_view folder) {
    const Held top = this->root(root);
    if (!top) return nullptr;
    if (folder.find_first_not_of(kSeparator) == std::string_view::npos) return top;
    std::string key(root);
    key.append(folder);
    std::unique_lock lock(mutex_);
    if (const auto held = folders_.find(key); held != folders_.end()) return held->second;
    const std::uint64_t forgotten = forgotten_;
    lock.unlock();
    auto opened = std::make_shared<const Descriptor>(calls_, calls_->openBeneath(top->fd(), folder));
    if (!opened->isOpen()) return nullptr;
    lock.lock();
    if (forgotten != forgotten_) return opened;
    if (folders_.size() >= kMostHeldFolders) folders_.clear();
    return folders_.try_emplace(std::move(key), std::move(opened)).first->second;
}

void HeldFolders::forgetFolders() {
    std::map<std::string, Held, std::less<>> gone;
    const std::lock_guard lock(mutex_);
    // The descriptors close outside the lock, unless a check still uses one.
    std::swap(gone, folders_);
    ++forgotten_;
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
