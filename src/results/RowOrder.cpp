#include "results/RowOrder.h"

#include <algorithm>

namespace results {

void RowOrder::insert(std::size_t index, std::uint32_t id) {
    if (order_.empty()) {
        blocks_.emplace_back();
        order_.push_back(0);
        rank_.push_back(0);
    }
    const auto [place, offset] =
        index >= size_ ? std::pair{order_.size() - 1, blocks_[order_.back()].size()} : locate(index);
    const std::uint32_t block = order_[place];
    std::vector<std::uint32_t>& ids = blocks_[block];
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(offset), id);
    if (blockOf_.size() <= id) blockOf_.resize(std::size_t{id} + 1);
    blockOf_[id] = block;
    ++size_;
    startsStale_ = true;
    if (ids.size() > kSplitAbove) split(block);
}

void RowOrder::split(std::uint32_t block) {
    const auto added = static_cast<std::uint32_t>(blocks_.size());
    std::vector<std::uint32_t>& ids = blocks_[block];
    const auto half = ids.begin() + static_cast<std::ptrdiff_t>(ids.size() / 2);
    std::vector<std::uint32_t> upper(half, ids.end());
    ids.erase(half, ids.end());
    for (const std::uint32_t id : upper)
        blockOf_[id] = added;
    blocks_.push_back(std::move(upper));
    rank_.push_back(0);
    order_.insert(order_.begin() + rank_[block] + 1, added);
    for (std::size_t place = rank_[block] + 1; place < order_.size(); ++place)
        rank_[order_[place]] = static_cast<std::uint32_t>(place);
}

void RowOrder::erase(std::size_t index) {
    if (index >= size_) return;
    const auto [place, offset] = locate(index);
    std::vector<std::uint32_t>& ids = blocks_[order_[place]];
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(offset));
    --size_;
    startsStale_ = true;
}

std::uint32_t RowOrder::at(std::size_t index) const {
    const auto [place, offset] = locate(index);
    return blocks_[order_[place]][offset];
}

std::size_t RowOrder::indexOf(std::uint32_t id) const {
    updateStarts();
    const std::uint32_t block = blockOf_[id];
    const std::vector<std::uint32_t>& ids = blocks_[block];
    const auto offset = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    return starts_[rank_[block]] + offset;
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

void RowOrder::updateStarts() const {
    if (!startsStale_ && starts_.size() == order_.size()) return;
    starts_.resize(order_.size());
    std::size_t start = 0;
    for (std::size_t place = 0; place < order_.size(); ++place) {
        starts_[place] = start;
        start += blocks_[order_[place]].size();
    }
    startsStale_ = false;
}

} // namespace results
