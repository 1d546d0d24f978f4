/*
 * Gives each folder path a number in arrival order: the bytes go to a NameArena, refs_ maps a
 * number to its arena reference, and a half-full open-addressing table of hash and number finds a
 * path's number. intern stores a path only after find misses.
 */
#include "results/FolderIds.h"

#include <functional>

namespace results {

std::uint32_t FolderIds::hashOf(std::string_view folder) {
    const std::size_t full = std::hash<std::string_view>{}(folder);
    return static_cast<std::uint32_t>(full ^ (full >> 32));
}

std::size_t FolderIds::slotOf(std::string_view folder, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = hash & mask;
    // Linear probing ends at the matching folder or at the first free slot; the stored hash spares
    // most string compares.
    while (slots_[s].id != kNone && (slots_[s].hash != hash || at(slots_[s].id) != folder))
        s = (s + 1) & mask;
    return s;
}

// The folder found last comes first, so one file's folder stays while its partners' pass by.
std::uint32_t FolderIds::find(std::string_view folder) const {
    if (recent_[0] != kNone && at(recent_[0]) == folder) return recent_[0];
    std::uint32_t id = recent_[1];
    if (id == kNone || at(id) != folder) {
        if (slots_.empty()) return kNone;
        id = slots_[slotOf(folder, hashOf(folder))].id;
        if (id == kNone) return kNone;
    }
    recent_[1] = recent_[0];
    recent_[0] = id;
    return id;
}

std::uint32_t FolderIds::intern(std::string_view folder) {
    const std::uint32_t known = find(folder);
    if (known != kNone) return known;
    // Grows before storing, so at most half the slots are used: the 32nd folder fits in 64 slots,
    // and the 33rd doubles them to 128.
    if ((refs_.size() + 1) * 2 > slots_.size()) grow();
    const std::uint32_t hash = hashOf(folder);
    const auto id = static_cast<std::uint32_t>(refs_.size());
    slots_[slotOf(folder, hash)] = Slot{hash, id};
    refs_.push_back(bytes_.add(folder));
    return id;
}

void FolderIds::grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id == kNone) continue;
        std::size_t s = slot.hash & mask;
        while (slots_[s].id != kNone)
            s = (s + 1) & mask;
        slots_[s] = slot;
    }
}

} // namespace results
