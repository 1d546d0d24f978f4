#include "results/RowOrder.h"

#include <algorithm>

namespace results {
// Blocks never grow past one row above the split, so their room is taken once.
std::vector<std::uint32_t> RowOrder::newBlock() {
    std::vector<std::uint32_t> ids;
    ids.reserve(kSplitAbove + 1);
    return ids;
}

void RowOrder::insert(std::size_t index, std::uint32_t id) {
    if (order_.empty()) {
        blocks_.push_back(newBlock());
        order_.push_back(0);
        rank_.push_back(0);
    }
    const auto [place, offset] =
        index >= size_ ? std::pair{order_.size() - 1, blocks_[order_.back()].size()} : locate(index);
    insertInto(place, offset, id);
}

// A pass adds a file's partners one after the other above the same row, which then stands one
// further down each time: that guess is tried before the block is searched.
void RowOrder::insertAbove(std::uint32_t below, std::uint32_t id) {
    const std::uint32_t block = blockOf_[below];
    const std::vector<std::uint32_t>& ids = blocks_[block];
    const std::size_t guess = lastBelowOffset_ + 1;
    const std::size_t offset =
        below == lastBelow_ && guess < ids.size() && ids[guess] == below ? guess : offsetIn(block, below);
    insertInto(rank_[block], offset, id);
    lastBelow_ = below;
    lastBelowOffset_ = offset;
}

void RowOrder::insertInto(std::size_t place, std::size_t offset, std::uint32_t id) {
    const std::uint32_t block = order_[place];
    std::vector<std::uint32_t>& ids = blocks_[block];
    const bool atEnd = place + 1 == order_.size() && offset == ids.size();
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(offset), id);
    blockOf_.growTo(std::size_t{id} + 1);
    blockOf_[id] = block;
    ++size_;
    staleAfter(place);
    if (ids.size() > kSplitAbove) split(block, atEnd);
}

// A block that grew at the end of the list keeps all but its last row, so that a list built by
// appending fills its blocks.
void RowOrder::split(std::uint32_t block, bool atEnd) {
    const auto added = static_cast<std::uint32_t>(blocks_.size());
    blocks_.push_back(newBlock());
    std::vector<std::uint32_t>& ids = blocks_[block];
    const auto cut = ids.begin() + static_cast<std::ptrdiff_t>(atEnd ? ids.size() - 1 : ids.size() / 2);
    blocks_.back().assign(cut, ids.end());
    ids.erase(cut, ids.end());
    for (const std::uint32_t id : blocks_.back())
        blockOf_[id] = added;
    rank_.push_back(0);
    const std::size_t place = rank_[block] + 1;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(place), added);
    for (std::size_t later = place; later < order_.size(); ++later)
        rank_[order_[later]] = static_cast<std::uint32_t>(later);
    staleAfter(place - 1);
}

void RowOrder::erase(std::size_t index) {
    if (index >= size_) return;
    const auto [place, offset] = locate(index);
    std::vector<std::uint32_t>& ids = blocks_[order_[place]];
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(offset));
    --size_;
    staleAfter(place);
}

std::uint32_t RowOrder::at(std::size_t index) const {
    const auto [place, offset] = locate(index);
    return blocks_[order_[place]][offset];
}

std::size_t RowOrder::indexOf(std::uint32_t id) const {
    updateStarts();
    const std::uint32_t block = blockOf_[id];
    return starts_[rank_[block]] + offsetIn(block, id);
}

// Sixteen ids a step without an early exit inside, so the compiler compares them side by side.
std::size_t RowOrder::offsetIn(std::uint32_t block, std::uint32_t id) const {
    const std::uint32_t* ids = blocks_[block].data();
    const std::size_t count = blocks_[block].size();
    std::size_t offset = 0;
    for (; offset + 16 <= count; offset += 16) {
        bool any = false;
        for (std::size_t k = 0; k < 16; ++k)
            any |= ids[offset + k] == id;
        if (any) break;
    }
    while (ids[offset] != id)
        ++offset;
    return offset;
}

void RowOrder::clear() {
    *this = RowOrder();
}

std::pair<std::size_t, std::size_t> RowOrder::locate(std::size_t index) const {
    updateStarts();
    // The last block starting at or before the index; empty blocks before it start at the same row.
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), index);
    const auto place = static_cast<std::size_t>(next - starts_.begin()) - 1;
    return {place, index - starts_[place]};
}

// The blocks after a changed one start elsewhere now; its own start and those before stay.
void RowOrder::staleAfter(std::size_t place) {
    validStarts_ = std::min(validStarts_, place + 1);
}

void RowOrder::updateStarts() const {
    if (validStarts_ >= order_.size() && starts_.size() == order_.size()) return;
    starts_.resize(order_.size());
    for (std::size_t place = validStarts_; place < order_.size(); ++place)
        starts_[place] = place == 0 ? 0 : starts_[place - 1] + blocks_[order_[place - 1]].size();
    validStarts_ = order_.size();
}

} // namespace results
