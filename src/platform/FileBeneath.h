#pragma once
#include "platform/FileSystemCalls.h"

#include <map>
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

// The same answers, with each typed folder opened once and held until this goes: a check is then one
// walk down from the open folder, not an open of the typed path first. For one thread at a time.
class HeldRoots {
public:
    HeldRoots();
    std::optional<FileFacts> factsBeneath(std::string_view root, std::string_view below);

private:
    std::shared_ptr<FileSystemCalls> calls_;
    std::map<std::string, Descriptor, std::less<>> roots_;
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
