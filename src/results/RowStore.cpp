#include "results/RowStore.h"

namespace results {

std::uint32_t RowStore::add(const PathParts& path, const RowValues& values, GroupColor color,
                            std::uint32_t icon, std::uint32_t folder) {
    if (folder == FolderIds::kNone) folder = folders_.intern(path.folder);
    const auto bits = static_cast<std::uint8_t>((color == GroupColor::Brown ? Brown : 0) |
                                                (values.sizeMatch ? SizeMatch : 0) |
                                                (values.contentMatch ? ContentMatch : 0));
    entries_.push_back(Entry{names_.add(path.name), values.size, folder, icon, values.namePercent, bits});
    return size() - 1;
}

void RowStore::clear() {
    entries_.clear();
    names_.clear();
    folders_.clear();
}

std::string RowStore::path(std::uint32_t id) const {
    std::string text(folder(id));
    text += name(id);
    return text;
}

RowValues RowStore::values(std::uint32_t id) const {
    const Entry& entry = entries_[id];
    return RowValues{entry.size, entry.namePercent, (entry.bits & SizeMatch) != 0,
                     (entry.bits & ContentMatch) != 0};
}

GroupColor RowStore::color(std::uint32_t id) const {
    return entries_[id].bits & Brown ? GroupColor::Brown : GroupColor::DarkGrey;
}

} // namespace results
