#pragma once
#include "results/ChunkedArray.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace results {

// The order of the result rows as a list of row ids, kept in blocks so that inserting a row in the
// middle of a few hundred thousand, and finding where a row stands, cost a block, not the list.
class RowOrder {
public:
    std::size_t size() const { return size_; }
    // Puts the id at a 0-based index (size() appends); each id is inserted at most once.
    void insert(std::size_t index, std::uint32_t id);
    // Puts the id just above a listed row, without working out where that row stands.
    void insertAbove(std::uint32_t below, std::uint32_t id);
    void erase(std::size_t index);
    std::uint32_t at(std::size_t index) const;
    // The 0-based index of an id that is in the list.
    std::size_t indexOf(std::uint32_t id) const;
    void clear();

private:
    static constexpr std::size_t kSplitAbove = 256;

    static std::vector<std::uint32_t> newBlock();
    void insertInto(std::size_t place, std::size_t offset, std::uint32_t id);
    // The block (its place in order_) holding the index, and the index's offset inside it.
    std::pair<std::size_t, std::size_t> locate(std::size_t index) const;
    std::size_t offsetIn(std::uint32_t block, std::uint32_t id) const;
    void split(std::uint32_t block, bool atEnd);
    void staleAfter(std::size_t place);
    void updateStarts() const;

    // Blocks by their own number, which never changes; order_ lists the numbers in list order.
    std::vector<std::vector<std::uint32_t>> blocks_;
    std::vector<std::uint32_t> order_;
    // Per block number, its place in order_.
    std::vector<std::uint32_t> rank_;
    // Per row id, the number of its block.
    ChunkedArray<std::uint32_t> blockOf_;
    // Per place in order_, the index of the block's first row; right for the places before
    // validStarts_, the rest are worked out again when asked for.
    mutable std::vector<std::size_t> starts_;
    mutable std::size_t validStarts_ = 0;
    std::size_t size_ = 0;
    // The row the last insertAbove went above and where it stood in its block then.
    std::uint32_t lastBelow_ = 0xFFFFFFFFu;
    std::size_t lastBelowOffset_ = 0;
};

} // namespace results
