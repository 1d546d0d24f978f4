#pragma once
#include "platform/FileBeneath.h"
#include "search/FileTable.h"

#include <string>
#include <string_view>

namespace search {

// Where a delete finds a file and which file it must still be, copied out of the table so that the
// removal may run on another thread while the table changes.
struct CollectedFile {
    std::string root;
    std::string below;
    platform::FileIdentity identity;
};

// The table's entry for `path`; a path the table does not hold is reached from its own folder.
CollectedFile CollectedFileAt(const FileTable& table, std::string_view path);

// Removes the file if it is still the one collected: reached from the folder the user typed with no
// link followed below it, a regular file, same device and inode (when known).
// Calls the file system: run it off the window's thread.
platform::RemoveOutcome RemoveCollectedFile(const CollectedFile& file);
platform::RemoveOutcome RemoveCollectedFile(const FileTable& table, std::string_view path);

} // namespace search
