#pragma once
#include "search/SearchContext.h"
#include "search/TimedSteps.h"

#include <deque>
#include <string>

namespace search {

// Walks folders breadth-first and records every file in the file table with its size and sample.
class FileCollector {
public:
    FileCollector(SearchContext& context, bool subfolders)
        : context_(context), subfolders_(subfolders), steps_(context) {}

    // Adds the files of one folder (ending in a separator), and of its subfolders when asked to.
    void WalkFolderTree(const std::string& folder);

    bool queueEmpty() const { return FolderQueue.empty(); }

private:
    // Lists the folder at the head of the queue, records its files and queues its subfolders.
    void ScanFolder();

    SearchContext& context_;
    bool subfolders_;
    TimedSteps steps_;
    std::deque<std::string> FolderQueue;
};

} // namespace search
