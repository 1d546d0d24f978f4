#pragma once
#include "compare/Csr.h"

#include <cstdint>
#include <span>
#include <vector>

namespace compare {

// Lists from which items that will never be wanted again are dropped as the lists are walked, so that
// later walks skip them. A list is copied, without those items, the first time it is walked, so only
// the lists walked cost memory; reset() brings every item back.
class PrunedLists {
public:
    void reset(std::size_t keys) {
        start_.assign(keys, kUntouched);
        end_.assign(keys, 0);
        items_.clear();
        items_.shrink_to_fit();
        live_ = 0;
    }

    // The list of a key without the items `keep` refuses, which are dropped for good; order is kept.
    template <typename Keep>
    std::span<const std::uint32_t> prune(std::size_t key, const Csr& lists, Keep&& keep) {
        // The lists handed out before are walked by now, so they may move.
        if (items_.size() > 2 * live_ + kSlack) compact();
        if (start_[key] == kUntouched) {
            start_[key] = items_.size();
            for (const std::uint32_t item : lists.at(key))
                if (keep(item)) items_.push_back(item);
            end_[key] = items_.size();
            live_ += end_[key] - start_[key];
            return {items_.data() + start_[key], items_.data() + end_[key]};
        }
        const std::span<std::uint32_t> items{items_.data() + start_[key], items_.data() + end_[key]};
        std::size_t kept = 0;
        for (const std::uint32_t item : items)
            if (keep(item)) items[kept++] = item;
        live_ -= items.size() - kept;
        end_[key] = start_[key] + kept;
        return items.first(kept);
    }

private:
    static constexpr std::size_t kUntouched = ~std::size_t{0};
    static constexpr std::size_t kSlack = 1 << 16;

    // Drops the room of the items pruned away, keeping each list's place in order.
    void compact() {
        std::vector<std::uint32_t> kept;
        kept.reserve(live_ + kSlack);
        for (std::size_t key = 0; key < start_.size(); ++key) {
            if (start_[key] == kUntouched) continue;
            const std::size_t from = kept.size();
            kept.insert(kept.end(), items_.begin() + static_cast<std::ptrdiff_t>(start_[key]),
                        items_.begin() + static_cast<std::ptrdiff_t>(end_[key]));
            start_[key] = from;
            end_[key] = kept.size();
        }
        items_ = std::move(kept);
    }

    std::vector<std::size_t> start_;
    std::vector<std::size_t> end_;
    std::vector<std::uint32_t> items_;
    // Items of the lists as they stand now.
    std::size_t live_ = 0;
};

} // namespace compare
