#pragma once
#include "results/ChunkedArray.h"
#include "results/FolderIds.h"
#include "results/NameArena.h"
#include "results/ResultsModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace results {

// The values of every row added since the list was last emptied, by row id: a few numbers per row,
// its folder by number and its name in the name arena. A removed row's values stay.
class RowStore {
public:
    std::uint32_t size() const { return static_cast<std::uint32_t>(entries_.size()); }
    // The folder is looked up by its path unless its number is given.
    std::uint32_t add(const PathParts& path, const RowValues& values, GroupColor color, std::uint32_t icon,
                      std::uint32_t folder = FolderIds::kNone);
    // The folder's number, stored first when it is new.
    std::uint32_t internFolder(std::string_view folder) { return folders_.intern(folder); }
    void lendNames(std::shared_ptr<const std::string> names) { names_.lend(std::move(names)); }
    void clear();

    std::uint32_t folderId(std::uint32_t id) const { return entries_[id].folder; }
    std::string_view folder(std::uint32_t id) const { return folders_.at(entries_[id].folder); }
    std::string_view name(std::uint32_t id) const { return names_.at(entries_[id].name); }
    std::string path(std::uint32_t id) const;
    RowValues values(std::uint32_t id) const;
    GroupColor color(std::uint32_t id) const;
    std::uint32_t icon(std::uint32_t id) const { return entries_[id].icon; }
    void setIcon(std::uint32_t id, std::uint32_t icon) { entries_[id].icon = icon; }
    // The number of a folder some row has, or FolderIds::kNone.
    std::uint32_t findFolder(std::string_view folder) const { return folders_.find(folder); }

private:
    // Size, name percentage and marks share one number: 48 bits of size, 8 of percentage, then the
    // marks. A row whose size or percentage does not fit keeps both in unusual_ instead.
    static constexpr int kPercentShift = 48;
    static constexpr int kMarksShift = 56;
    static constexpr std::int64_t kSizeLimit = std::int64_t{1} << kPercentShift;
    static constexpr int kPercentLimit = 0xFF;
    static constexpr std::uint64_t Brown = std::uint64_t{1} << kMarksShift;
    static constexpr std::uint64_t SizeMatch = std::uint64_t{2} << kMarksShift;
    static constexpr std::uint64_t ContentMatch = std::uint64_t{4} << kMarksShift;
    static constexpr std::uint64_t Unusual = std::uint64_t{8} << kMarksShift;
    static constexpr std::uint64_t Later = std::uint64_t{16} << kMarksShift;
    struct Entry {
        std::uint64_t name;
        std::uint64_t sizePercentMarks;
        std::uint32_t folder;
        std::uint32_t icon;
    };
    // A row whose percentage is worked out when read: the names of its pair, in the arena.
    struct LaterNames {
        std::uint32_t id;
        std::uint64_t first;
        std::uint64_t second;
    };
    int laterPercent(std::uint32_t id) const;

    ChunkedArray<Entry> entries_;
    std::unordered_map<std::uint32_t, std::pair<std::int64_t, int>> unusual_;
    // In row order, so a row's names are found by halving.
    ChunkedArray<LaterNames> later_;
    PercentOfNames percentOf_ = nullptr;
    NameArena names_;
    FolderIds folders_;
};

} // namespace results
