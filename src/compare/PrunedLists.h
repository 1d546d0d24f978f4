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
    }

    // The list of a key without the items `keep` refuses, which are dropped for good; order is kept.
    template <typename Keep>
    std::span<const std::uint32_t> prune(std::size_t key, const Csr& lists, Keep&& keep) {
        if (start_[key] == kUntouched) {
            start_[key] = items_.size();
            for (const std::uint32_t item : lists.at(key))
                if (keep(item)) items_.push_back(item);
            end_[key] = items_.size();
            return {items_.data() + start_[key], items_.data() + end_[key]};
        }
        const std::span<std::uint32_t> items{items_.data() + start_[key], items_.data() + end_[key]};
        std::size_t kept = 0;
        for (const std::uint32_t item : items)
            if (keep(item)) items[kept++] = item;
        end_[key] = start_[key] + kept;
        return items.first(kept);
    }

private:
    static constexpr std::size_t kUntouched = ~std::size_t{0};

    std::vector<std::size_t> start_;
    std::vector<std::size_t> end_;
    std::vector<std::uint32_t> items_;
};

} // namespace compare
