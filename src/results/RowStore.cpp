/*
 * Packs each row's size, name percentage and marks into one 64-bit word of its Entry, with the
 * name in the arena and the folder as a number; values and color unpack that word. Numbers that
 * don't fit go to unusual_, and a row whose percentage is worked out on read keeps its pair of
 * names in later_.
 */
#include "results/RowStore.h"

#include <tuple>

namespace results {

std::uint32_t RowStore::add(const PathParts& path, const RowValues& values, GroupColor color,
                            std::uint32_t icon, std::uint32_t folder) {
    if (folder == FolderIds::kNone) folder = folders_.intern(path.folder);
    // The count before this row, so the id is the row's index in entries_, and later_ receives ids
    // in rising order.
    const auto id = size();
    std::uint64_t packed = (color == GroupColor::Brown ? Brown : 0u) | (values.sizeMatch ? SizeMatch : 0u) |
                           (values.contentMatch ? ContentMatch : 0u);
    if (values.later.percentOf) {
        packed |= Later;
        percentOf_ = values.later.percentOf;
        later_.push_back(LaterNames{id, names_.add(values.later.first), names_.add(values.later.second)});
    }
    const int percent = values.later.percentOf ? 0 : values.namePercent;
    // E.g. a size of 2^48 or a percentage of 255 fails here, and both numbers are then kept in
    // unusual_.
    if (values.size >= 0 && values.size < kSizeLimit && percent >= 0 && percent < kPercentLimit) {
        packed |= static_cast<std::uint64_t>(values.size) | static_cast<std::uint64_t>(percent)
                                                                << kPercentShift;
    } else {
        packed |= Unusual;
        unusual_[id] = {values.size, percent};
    }
    entries_.push_back(Entry{names_.add(path.name), packed, folder, icon});
    return id;
}

void RowStore::clear() {
    entries_.clear();
    unusual_.clear();
    later_.clear();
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
    // The 0xFF mask keeps the marks, at bit 56 and up, out of the percentage.
    RowValues values{static_cast<std::int64_t>(packed & (kSizeLimit - 1)),
                     static_cast<int>(packed >> kPercentShift & kPercentLimit), (packed & SizeMatch) != 0,
                     (packed & ContentMatch) != 0};
    if (packed & Unusual) std::tie(values.size, values.namePercent) = unusual_.at(id);
    if (packed & Later) values.namePercent = laterPercent(id);
    return values;
}

int RowStore::laterPercent(std::uint32_t id) const {
    std::size_t low = 0;
    std::size_t high = later_.size();
    // Leaves low at the last entry whose id is at most the given one: ids 2, 5, 9 and id 5 give
    // low 1.
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        (later_[middle].id <= id ? low : high) = middle;
    }
    const LaterNames& names = later_[low];
    return percentOf_(names_.at(names.first), names_.at(names.second));
}

GroupColor RowStore::color(std::uint32_t id) const {
    return entries_[id].sizePercentMarks & Brown ? GroupColor::Brown : GroupColor::DarkGrey;
}

} // namespace results
