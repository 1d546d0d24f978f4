#pragma once
#include "platform/EventWait.h"
#include "search/SearchContext.h"
#include "search/TimedSteps.h"

#include <string>

namespace search {

class ReadAhead;
struct FolderAnswer;

// Walks folders breadth-first and records every file in the file table with its size and sample.
// The file system is read by worker threads ahead of the walk; this thread keeps the table and the
// order, and handles its events while it waits for an answer.
class FileCollector {
public:
    FileCollector(SearchContext& context, bool subfolders)
        : context_(context), subfolders_(subfolders), steps_(context) {}

    // Adds the files of one folder (ending in a separator), and of its subfolders when asked to.
    void WalkFolderTree(const std::string& folder);

    // The waits of this walk: the window's events, given up on cancel.
    platform::WaitTurns waitTurns() const;

private:
    // Records the files of one folder the readers listed; false when the walk must stop.
    bool ScanFolder(ReadAhead& reader, const FolderAnswer& answer, const std::string& root);

    SearchContext& context_;
    bool subfolders_;
    TimedSteps steps_;
};

} // namespace search
