#include "results/RowStore.h"

#include <tuple>

namespace results {

std::uint32_t RowStore::add(const PathParts& path, const RowValues& values, GroupColor color,
                            std::uint32_t icon, std::uint32_t folder) {
    if (folder == FolderIds::kNone) folder = folders_.intern(path.folder);
    const auto id = size();
    std::uint64_t packed = (color == GroupColor::Brown ? Brown : 0u) | (values.sizeMatch ? SizeMatch : 0u) |
                           (values.contentMatch ? ContentMatch : 0u);
    if (values.size >= 0 && values.size < kSizeLimit && values.namePercent >= 0 &&
        values.namePercent < kPercentLimit) {
        packed |= static_cast<std::uint64_t>(values.size) | static_cast<std::uint64_t>(values.namePercent)
                                                                << kPercentShift;
    } else {
        packed |= Unusual;
        unusual_[id] = {values.size, values.namePercent};
    }
    entries_.push_back(Entry{names_.add(path.name), packed, folder, icon});
    return id;
}

void RowStore::clear() {
    entries_.clear();
    unusual_.clear();
    names_.clear();
    folders_.clear();
}

std::string RowStore::path(std::uint32_t id) const {
    std::string text(folder(id));
    text += name(id);
    return text;
}

RowValues RowStore::values(std::uint32_t id) const {
    const std::uint64_t packed = entries_[id].sizePercentMarks;
    RowValues values{static_cast<std::int64_t>(packed & (kSizeLimit - 1)),
                     static_cast<int>(packed >> kPercentShift & kPercentLimit), (packed & SizeMatch) != 0,
                     (packed & ContentMatch) != 0};
    if (packed & Unusual) std::tie(values.size, values.namePercent) = unusual_.at(id);
    return values;
}

GroupColor RowStore::color(std::uint32_t id) const {
    return entries_[id].sizePercentMarks & Brown ? GroupColor::Brown : GroupColor::DarkGrey;
}

} // namespace results
