/*
 * Builds the corpus breadth-first from a queue of planned folders. build pops the next folder,
 * fillFolder gives it to the sink and writes its files as the FilePlanner plans them, addHidden
 * may add hidden files, and queueSubfolders appends children. The root draws its file count from
 * between(0, 12) and deeper folders from between(20, 200). Every file goes through emit, which
 * keeps the summary, and the first sink failure stops the build.
 */
#include "bench/CorpusTree.h"

#include <algorithm>
#include <unordered_set>

namespace bench {
namespace {

// Past this depth, a folder gets children only when more are needed.
constexpr int kDeepest = 6;
// The number of files a queued folder is expected to take, used to judge whether the queue can
// hold what remains.
constexpr std::int64_t kAverageFiles = 110;

struct TopFolder {
    const char* name;
    Theme theme;
};

const TopFolder kTopFolders[] = {{"Photos", Theme::Photos},       {"Music", Theme::Music},
                                 {"Documents", Theme::Documents}, {"Downloads", Theme::Downloads},
                                 {"Projects", Theme::Code},       {"Backup", Theme::Backup},
                                 {"Desktop", Theme::Mixed},       {"Été 2019", Theme::Photos}};

} // namespace

bool CorpusTree::build(std::int64_t files) {
    queue_.push_back({"", Theme::Mixed, 0});
    std::int64_t remaining = files;
    // A folder popped with the queue empty and files left always takes the needMore branch of
    // queueSubfolders, since remaining > 0 × 110.
    while (remaining > 0) {
        const PlannedFolder folder = queue_.front();
        queue_.pop_front();
        // min keeps the last folder from overshooting: with 15 files left and a draw of 80, it
        // gets 15 and the loop ends.
        const std::int64_t count =
            std::min(remaining, folder.depth == 0 ? planner_.random().between(0, 12)
                                                  : planner_.random().between(20, 200));
        if (!fillFolder(folder, count)) return false;
        remaining -= count;
        queueSubfolders(folder, remaining);
    }
    return true;
}

bool CorpusTree::fillFolder(const PlannedFolder& folder, std::int64_t count) {
    // Each folder reaches the sink before any of its files.
    if (!sink_.folder(folder.path)) return false;
    ++summary_.folders;
    planner_.beginFolder(folder.theme);
    for (std::int64_t k = 0; k < count; ++k) {
        const PlannedFile file = planner_.next();
        if (!emit(folder.path, file.name, file.content, false)) return false;
        ++summary_.files;
    }
    return addHidden(folder);
}

// About one folder in eight gets a hidden file, one in fifty a hidden folder of thumbnails.
bool CorpusTree::addHidden(const PlannedFolder& folder) {
    Random& random = planner_.random();
    // Drawn for every folder before the chance is checked, so these draws happen whether or not a
    // hidden file follows.
    const ContentPlan small{random.next(), random.between(1, 4096), false};
    if (random.chance(0.12)) {
        const std::string name = planner_.hiddenName();
        // An empty name would repeat an existing one, so no file is written.
        if (!name.empty() && !emit(folder.path, name, small, true)) return false;
    }
    if (!random.chance(0.02)) return true;
    // The thumbnail folder is not counted in summary folders, and its files count only as hidden.
    const std::string hiddenFolder = folder.path + ".thumbnails/";
    if (!sink_.folder(hiddenFolder)) return false;
    for (std::int64_t k = random.between(3, 12); k > 0; --k) {
        const ContentPlan thumb{random.next(), random.between(1000, 20000), false};
        // Names count down from thumb_k to thumb_1, so they are distinct within the folder.
        if (!emit(hiddenFolder, "thumb_" + std::to_string(k) + ".png", thumb, true)) return false;
    }
    return true;
}

// Folders branch more while the queued ones cannot hold the files still to place.
void CorpusTree::queueSubfolders(const PlannedFolder& folder, std::int64_t remaining) {
    Random& random = planner_.random();
    if (folder.depth == 0) {
        // The root's children are always the fixed top folders, however many files remain.
        for (const TopFolder& top : kTopFolders)
            queue_.push_back({folder.path + top.name + "/", top.theme, 1});
        return;
    }
    // For example, with 5000 files left and 30 folders queued, 5000 > 3300, so this folder draws
    // between(2, 5) children.
    const bool needMore = remaining > static_cast<std::int64_t>(queue_.size()) * kAverageFiles;
    std::int64_t count = needMore ? random.between(2, 5) : random.between(0, 2);
    if (folder.depth >= kDeepest && !needMore) count = 0;
    std::unordered_set<std::string> names;
    for (std::int64_t k = 0; k < count; ++k) {
        const Theme theme = planner_.names().childTheme(folder.theme);
        std::string name = planner_.names().folderName(theme);
        // A repeated name gets a fresh draw plus a suffix, first " 2", then " 3", until the name
        // is new.
        for (int copy = 2; !names.insert(name).second; ++copy)
            name = planner_.names().folderName(theme) + " " + std::to_string(copy);
        queue_.push_back({folder.path + name + "/", theme, folder.depth + 1});
    }
}

bool CorpusTree::emit(const std::string& folder, const std::string& name, const ContentPlan& content,
                      bool hidden) {
    if (!sink_.file(folder, name, content, hidden)) return false;
    // Hidden files add only to the hidden count; their sizes stay out of bytes.
    if (hidden)
        ++summary_.hiddenFiles;
    else
        summary_.bytes += content.size;
    return true;
}

} // namespace bench
