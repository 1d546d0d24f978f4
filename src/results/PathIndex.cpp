#include "results/PathIndex.h"

#include <algorithm>

namespace results {

void PathIndex::Part::insert(std::uint32_t hash, std::uint32_t id) {
    if (!slots_.empty()) __builtin_prefetch(&slots_[home(hash)]);
    queue_[waiting_++] = Slot{hash, id};
    if (waiting_ == kQueue) settle();
}

void PathIndex::Part::settle() {
    for (std::size_t k = 0; k < waiting_; ++k) {
        if ((used_ + 1) * 5 > slots_.size() * 4) grow();
        place(queue_[k]);
        ++used_;
    }
    waiting_ = 0;
}

void PathIndex::Part::erase(std::uint32_t hash, std::uint32_t id) {
    for (std::size_t k = 0; k < waiting_; ++k) {
        if (queue_[k].id == id) {
            queue_[k] = queue_[--waiting_];
            return;
        }
    }
    if (slots_.empty()) return;
    for (std::size_t s = home(hash); slots_[s].id != kEmpty; s = next(s)) {
        if (slots_[s].id == id) {
            slots_[s].id = kErased;
            return;
        }
    }
}

void PathIndex::Part::place(Slot slot) {
    std::size_t s = home(slot.hash);
    while (slots_[s].id != kEmpty)
        s = next(s);
    slots_[s] = slot;
}

// Rebuilds the table, dropping erased marks, filled to about 55 % by the live ids: any size will
// do, so the table grows by half again rather than doubling.
void PathIndex::Part::grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    std::size_t live = 0;
    for (const Slot& slot : old)
        live += slot.id < kErased ? 1 : 0;
    slots_.assign(std::max<std::size_t>(16, (live + 1) * 9 / 5), Slot{});
    for (const Slot& slot : old)
        if (slot.id < kErased) place(slot);
    used_ = live;
}

} // namespace results
