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

// The typed folders, each opened once and held until this goes, so that a check walks down from an
// open folder instead of opening the typed path first. Any thread may ask.
class HeldRoots {
public:
    HeldRoots();
    // The open typed folder, or -1 when it cannot be opened now (it is tried again at the next ask).
    int open(std::string_view root);

private:
    std::shared_ptr<FileSystemCalls> calls_;
    std::mutex mutex_;
    std::map<std::string, Descriptor, std::less<>> roots_;
};

// Facts of files asked one after another, as factsBeneath gives them, with the last folder kept open:
// further files of that folder cost one call each. A folder swapped for a link while it is kept is
// still the folder that was opened, never the link's target. For one thread at a time.
class FactsInFolders {
public:
    explicit FactsInFolders(HeldRoots& roots);
    // `folder` is the file's folder below the root, ending in a separator or empty.
    std::optional<FileFacts> facts(std::string_view root, std::string_view folder, const std::string& name);

private:
    HeldRoots& roots_;
    std::shared_ptr<FileSystemCalls> calls_;
    int root_ = -1;
    std::string folder_;
    Descriptor open_;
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
