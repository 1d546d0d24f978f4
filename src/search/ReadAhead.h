#pragma once
#include "platform/EventWait.h"
#include "platform/FileSystemCalls.h"
#include "search/SampleDigest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace search {

// What was read of one file of a listing: no facts when it cannot be read by its name.
struct FileAnswer {
    std::optional<platform::FileFacts> facts;
    SampleDigest sample;
};

// One folder of the walk: its path below the root and its listing.
struct FolderAnswer {
    std::string below;
    std::shared_ptr<const std::vector<platform::ListedEntry>> entries;
};

// Reads a folder tree breadth-first on worker threads, several calls in flight, ahead of the window's
// thread, which takes the answers in the walk's order and handles its events while it waits. The
// answers come in the same order whatever order the calls finish in. Folders below the root are
// opened from the root with no link followed. What is in flight when this goes is abandoned.
class ReadAhead {
public:
    // The root is the folder the user typed, ending in a separator.
    ReadAhead(std::string root, bool subfolders, platform::WaitTurns turns);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next folder: the root first, then the subfolders breadth-first in listing order. Nothing
    // when every folder has been taken, or when the wait gave up.
    std::optional<FolderAnswer> nextFolder();
    // The next file of the folder last taken, in listing order; nothing when the wait gave up.
    std::optional<FileAnswer> nextFile();

private:
    struct State;
    std::shared_ptr<State> state_;
    platform::WaitTurns turns_;
};

} // namespace search
