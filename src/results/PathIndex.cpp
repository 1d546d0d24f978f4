#include "results/PathIndex.h"

#include <functional>

namespace results {

std::uint32_t PathIndex::hashOf(std::string_view path) {
    const std::size_t full = std::hash<std::string_view>{}(path);
    return static_cast<std::uint32_t>(full ^ (full >> 32));
}

void PathIndex::insert(std::string_view path, std::uint32_t id) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    place(Slot{hashOf(path), id});
    ++used_;
}

void PathIndex::erase(std::string_view path, std::uint32_t id) {
    if (slots_.empty()) return;
    const std::uint32_t hash = hashOf(path);
    for (std::size_t s = hash & mask(); slots_[s].id != kEmpty; s = (s + 1) & mask()) {
        if (slots_[s].id == id) {
            slots_[s].id = kErased;
            return;
        }
    }
}

void PathIndex::place(Slot slot) {
    std::size_t s = slot.hash & mask();
    while (slots_[s].id != kEmpty)
        s = (s + 1) & mask();
    slots_[s] = slot;
}

// Rebuilds the table, dropping erased marks, with room for twice the live ids.
void PathIndex::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    std::size_t live = 0;
    for (const Slot& slot : old)
        live += slot.id < kErased ? 1 : 0;
    std::size_t capacity = 16;
    while (capacity < (live + 1) * 4)
        capacity *= 2;
    slots_.assign(capacity, Slot{});
    for (const Slot& slot : old)
        if (slot.id < kErased) place(slot);
    used_ = live;
}

} // namespace results
