#include "compare/SamePaths.h"

#include "compare/IdHashTable.h"
#include "search/FileTable.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <xxhash.h>

namespace compare {
namespace {

// The files of one folder number, which the table keeps side by side, and the first folder number
// of the same path.
struct Run {
    std::uint32_t path;
    std::uint32_t first;
    std::uint32_t end;
};

// A name holds no separator, so two files share a path only when they share the folder's path and
// the name. A folder is mostly listed once: its files are told apart by name, in a table the size of
// the folder that stays in cache. The folders of a path listed more than once are taken together.
class SamePathFinder {
public:
    SamePathFinder(const search::FileTable& table, const std::function<bool(std::uint64_t)>& pulse,
                   std::vector<std::uint32_t>& ids)
        : table_(table), pulse_(pulse), ids_(ids) {}

    bool run() {
        numberFolderPaths();
        std::vector<Run> repeatedFolders;
        const auto files = static_cast<std::uint32_t>(table_.count());
        for (std::uint32_t first = 1, end = 1; first <= files; first = end) {
            end = endOfFolder(first, files);
            const Run run{pathOf_[table_.folderIndex(first)], first, end};
            if (listings_[run.path] > 1) {
                repeatedFolders.push_back(run);
            } else if (end - first > 1) {
                names_.reserveEmpty(end - first);
                if (findIn(run)) return true;
            } else if (pulse_(1)) {
                return true;
            }
        }
        return findInRepeatedFolders(repeatedFolders);
    }

private:
    // pathOf_: per folder number, the first number of the same path; listings_: how many numbers a
    // path has, by its first number.
    void numberFolderPaths() {
        const auto folders = static_cast<std::uint32_t>(table_.folderCount());
        pathOf_.resize(folders);
        listings_.assign(folders, 0);
        IdHashTable paths;
        paths.reserve(folders);
        for (std::uint32_t folder = 0; folder < folders; ++folder) {
            const std::string_view path = table_.folderPath(folder);
            const auto hash = static_cast<std::uint32_t>(XXH3_64bits(path.data(), path.size()));
            std::uint32_t first =
                paths.find(hash, [&](std::uint32_t other) { return table_.folderPath(other) == path; });
            if (first == IdHashTable::kNone) {
                first = folder;
                paths.add(hash, folder);
            }
            pathOf_[folder] = first;
            ++listings_[first];
        }
    }

    // The file after the last one of the folder number that `first` has.
    std::uint32_t endOfFolder(std::uint32_t first, std::uint32_t files) const {
        std::uint32_t end = first + 1;
        while (end <= files && table_.folderIndex(end) == table_.folderIndex(first))
            ++end;
        return end;
    }

    // Runs of one path are searched together, in file order, so each path's first file comes first.
    bool findInRepeatedFolders(std::vector<Run>& runs) {
        std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
            return a.path != b.path ? a.path < b.path : a.first < b.first;
        });
        for (std::size_t at = 0, next = 0; at < runs.size(); at = next) {
            std::size_t files = 0;
            for (next = at; next < runs.size() && runs[next].path == runs[at].path; ++next)
                files += runs[next].end - runs[next].first;
            names_.reserveEmpty(files);
            for (std::size_t k = at; k < next; ++k)
                if (findIn(runs[k])) return true;
        }
        return false;
    }

    bool findIn(const Run& run) {
        for (std::uint32_t file = run.first; file < run.end; ++file) {
            if (pulse_(1)) return true;
            const std::string_view name = table_.name(file);
            const auto hash = static_cast<std::uint32_t>(XXH3_64bits(name.data(), name.size()));
            const std::uint32_t found =
                names_.find(hash, [&](std::uint32_t other) { return table_.name(other) == name; });
            if (found == IdHashTable::kNone)
                names_.add(hash, file);
            else
                sameAs(file, found);
        }
        return false;
    }

    void sameAs(std::uint32_t file, std::uint32_t first) {
        if (ids_.empty()) {
            ids_.resize(static_cast<std::size_t>(table_.count() + 1));
            std::iota(ids_.begin(), ids_.end(), 0u);
        }
        ids_[file] = first;
    }

    const search::FileTable& table_;
    const std::function<bool(std::uint64_t)>& pulse_;
    std::vector<std::uint32_t>& ids_;
    std::vector<std::uint32_t> pathOf_;
    std::vector<std::uint32_t> listings_;
    IdHashTable names_;
};

} // namespace

bool FindSamePaths(const search::FileTable& table, const std::function<bool(std::uint64_t)>& pulse,
                   std::vector<std::uint32_t>& ids) {
    ids.clear();
    return SamePathFinder(table, pulse, ids).run();
}

} // namespace compare
