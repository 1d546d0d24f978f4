#pragma once
#include "results/ChunkedArray.h"
#include "results/FolderIds.h"
#include "results/NameArena.h"
#include "results/ResultsModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    // The number of a folder some row has, or FolderIds::kNone.
    std::uint32_t findFolder(std::string_view folder) const { return folders_.find(folder); }

private:
    enum Bits : std::uint8_t { Brown = 1, SizeMatch = 2, ContentMatch = 4 };
    struct Entry {
        std::uint64_t name;
        std::int64_t size;
        std::uint32_t folder;
        std::uint32_t icon;
        std::int32_t namePercent;
        std::uint8_t bits;
    };

    ChunkedArray<Entry> entries_;
    NameArena names_;
    FolderIds folders_;
};

} // namespace results
