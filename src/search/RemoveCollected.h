#pragma once
#include "platform/FileBeneath.h"
#include "search/FileTable.h"

#include <string_view>

namespace search {

// Removes the file at `path` if it is still a file the table could have collected there: reached
// from the folder the user typed with no link followed below it, and a regular file. A path the
// table does not hold is reached from its own folder and must be a regular file.
// Calls the file system: run it off the window's thread.
platform::RemoveOutcome RemoveCollectedFile(const FileTable& table, std::string_view path);

} // namespace search
