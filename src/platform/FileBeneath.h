#pragma once
#include "platform/FileSystemCalls.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A collected file is reached from the folder the user typed (`root`, whose own path may hold links,
// followed as typed) through `below`, its folders and name under the root, of any length, with no
// link followed: a folder swapped for a link after it was listed is never gone through.

// The file's length and identity now; nothing when it is missing, is no longer a regular file, or
// lies behind a link. The calls go through fileSystem().
std::optional<FileFacts> factsBeneath(std::string_view root, std::string_view below);

// Folders held open for checks from any thread: the typed folders, each opened once and held until
// this goes, and the folders below them reached with no link followed, held until forgotten. A check
// is then one call in its open folder. A folder swapped for a link while it is held is still the
// folder that was opened, never the link's target; once forgotten, it is reached anew.
class HeldFolders {
public:
    HeldFolders();
    using Held = std::shared_ptr<const Descriptor>;
    // The open folder `folder` (below `root`, ending in a separator, or empty); null when it cannot
    // be opened so.
    Held folder(std::string_view root, std::string_view folder);
    // Facts of the file `name` of an open folder.
    std::optional<FileFacts> facts(const Held& folder, const std::string& name) {
        return calls_->factsAt(folder->fd(), name);
    }
    // Lets go of the folders below the typed ones.
    void forgetFolders();

private:
    Held root(std::string_view root);

    std::shared_ptr<FileSystemCalls> calls_;
    std::mutex mutex_;
    std::map<std::string, Held, std::less<>> roots_;
    std::map<std::string, Held, std::less<>> folders_;
    // Counts the forgettings: a folder opened before one is not held after it.
    std::uint64_t forgotten_ = 0;
};

enum class RemoveOutcome {
    Removed,
    // Nothing is there any more (the existence test of a delete fails): no removal, nothing to report.
    Missing,
    // Something is there but it is not the file collected, lies behind a link, or cannot be removed.
    Kept,
};

// Removes the file with unlinkat in its folder reached as above, after checking that the entry is a
// regular file, not a link, and, when `expected` has an inode, the same device and inode.
RemoveOutcome removeBeneath(std::string_view root, std::string_view below, const FileIdentity& expected);

} // namespace platform
