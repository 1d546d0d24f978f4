#include "results/PathIndex.h"

namespace results {

void PathIndex::insert(std::uint32_t hash, std::uint32_t id) {
    if ((used_ + 1) * 10 > slots_.size() * 7) grow();
    place(Slot{hash, id});
    ++used_;
}

void PathIndex::erase(std::uint32_t hash, std::uint32_t id) {
    if (slots_.empty()) return;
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

// Rebuilds the table, dropping erased marks, filled to at most 35 % by the live ids.
void PathIndex::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    std::size_t live = 0;
    for (const Slot& slot : old)
        live += slot.id < kErased ? 1 : 0;
    std::size_t capacity = 16;
    while (capacity * 7 < (live + 1) * 20)
        capacity *= 2;
    slots_.assign(capacity, Slot{});
    for (const Slot& slot : old)
        if (slot.id < kErased) place(slot);
    used_ = live;
}

} // namespace results
