#pragma once
#include "bench/CorpusSink.h"
#include "bench/FilePlanner.h"

#include <cstdint>
#include <deque>
#include <string>

namespace bench {

struct CorpusSummary {
    std::int64_t files = 0;
    std::int64_t hiddenFiles = 0;
    std::int64_t folders = 0;
    std::int64_t bytes = 0;
};

// Lays out a corpus breadth-first: themed top folders (photos, music, documents, downloads,
// projects, backups), several levels deep, 20 to 200 files a folder, with hidden files and folders.
class CorpusTree {
public:
    CorpusTree(CorpusSink& sink, std::uint64_t seed) : sink_(sink), planner_(seed) {}

    // Hands the sink folders and files until the given number of collectable files is placed;
    // false when the sink failed.
    bool build(std::int64_t files);
    const CorpusSummary& summary() const { return summary_; }

private:
    struct PlannedFolder {
        std::string path;
        Theme theme;
        int depth;
    };

    bool fillFolder(const PlannedFolder& folder, std::int64_t count);
    bool addHidden(const PlannedFolder& folder);
    void queueSubfolders(const PlannedFolder& folder, std::int64_t remaining);
    bool emit(const std::string& folder, const std::string& name, const ContentPlan& content, bool hidden);

    CorpusSink& sink_;
    FilePlanner planner_;
    std::deque<PlannedFolder> queue_;
    CorpusSummary summary_;
};

} // namespace bench
