#pragma once
#include "compare/PageIn.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace compare {

// Lists of items for every key 0..n-1 kept in two flat arrays, in the order they were given. The items
// can be thinned out in place, and the room they leave is given back without copying them.
template <typename Item> class BasicCsr {
public:
    std::span<const Item> at(std::size_t key) const {
        return {items_.get() + start_[key], items_.get() + start_[key + 1]};
    }
    std::span<Item> mutableAt(std::size_t key) {
        return {items_.get() + start_[key], items_.get() + start_[key + 1]};
    }
    std::size_t keys() const { return start_.empty() ? 0 : start_.size() - 1; }
    // Where a key's list lies among all the items.
    std::size_t begin(std::size_t key) const { return start_[key]; }
    std::size_t end(std::size_t key) const { return start_[key + 1]; }
    std::size_t size() const { return size_; }
    Item item(std::size_t at) const { return items_[at]; }

    // Builds from a generator that calls add(key, item) for every pair; it is run twice (count, then fill).
    // The starts are their own fill cursors: key k's items are counted two places on, so that after
    // the sums start_[k + 1] is where k's list begins, and once filled where it ends, which is
    // where k + 1's begins. No second array of the size of the keys is needed.
    // The items are filled at random places: their block is paged in first, with pulse called
    // between pieces (see PageIn).
    template <typename Pulse, typename Generate>
    static BasicCsr build(std::size_t keys, Pulse&& pulse, Generate&& generate) {
        BasicCsr csr;
        csr.start_.assign(keys + 2, 0);
        generate([&](std::size_t key, Item) { ++csr.start_[key + 2]; });
        for (std::size_t key = 2; key < keys + 2; ++key)
            csr.start_[key] += csr.start_[key - 1];
        csr.allocate(csr.start_[keys + 1]);
        PageIn(csr.items_.get(), csr.size_ * sizeof(Item), pulse);
        generate([&](std::size_t key, Item item) { csr.items_[csr.start_[key + 1]++] = item; });
        csr.start_.pop_back();
        return csr;
    }
    template <typename Generate> static BasicCsr build(std::size_t keys, Generate&& generate) {
        return build(
            keys, [] { return false; }, generate);
    }
    // Takes lists laid out already: key k's items are items[starts[k]] up to items[starts[k + 1]].
    // They are copied a piece at a time, with pulse called between pieces (see PageIn).
    template <typename Pulse>
    static BasicCsr fromFlat(std::vector<std::uint32_t> starts, std::span<const Item> items, Pulse&& pulse) {
        BasicCsr csr;
        csr.start_ = std::move(starts);
        csr.allocate(items.size());
        constexpr std::size_t kPiece = std::max<std::size_t>(kPageInPiece / sizeof(Item), 1);
        for (std::size_t at = 0; at < items.size(); at += kPiece) {
            const std::size_t end = std::min(items.size(), at + kPiece);
            std::copy(items.begin() + at, items.begin() + end, csr.items_.get() + at);
            if (pulse()) break;
        }
        return csr;
    }

    // Hands over the lists as they lie: where each key's list starts (and the end), and the items,
    // a block from std::malloc that the caller frees.
    std::vector<std::uint32_t> releaseStarts() { return std::move(start_); }
    Item* releaseItems() {
        size_ = 0;
        return items_.release();
    }

    // Empties the lists of the keys `keep` refuses.
    template <typename Keep> void keepLists(Keep&& keep) {
        compact([&](std::size_t key, std::span<const Item> list) {
            return keep(static_cast<std::uint32_t>(key)) ? list : list.first(0);
        });
    }

private:
    struct Free {
        void operator()(Item* items) const { std::free(items); }
    };

    void allocate(std::size_t count) {
        items_.reset(static_cast<Item*>(std::malloc((count > 0 ? count : 1) * sizeof(Item))));
        if (!items_) throw std::bad_alloc();
        size_ = count;
    }

    // Moves the part of each list that `kept` chooses to the front, in key order, and shrinks the block.
    template <typename Choose> void compact(Choose&& kept) {
        std::size_t to = 0;
        for (std::size_t key = 0; key < keys(); ++key) {
            const std::span<const Item> part = kept(key, at(key));
            const std::size_t from = static_cast<std::size_t>(part.data() - items_.get());
            start_[key] = static_cast<std::uint32_t>(to);
            std::move(items_.get() + from, items_.get() + from + part.size(), items_.get() + to);
            to += part.size();
        }
        if (!start_.empty()) start_.back() = static_cast<std::uint32_t>(to);
        size_ = to;
        // Shrinking gives the tail back in place; should it fail, the block simply stays as large.
        if (void* smaller = std::realloc(items_.get(), (to > 0 ? to : 1) * sizeof(Item))) {
            static_cast<void>(items_.release());
            items_.reset(static_cast<Item*>(smaller));
        }
    }

    std::vector<std::uint32_t> start_;
    std::unique_ptr<Item[], Free> items_;
    std::size_t size_ = 0;
};

using Csr = BasicCsr<std::uint32_t>;

} // namespace compare
