#pragma once
#include "compare/Csr.h"

#include <cstdint>
#include <span>
#include <vector>

namespace compare {

// A copy of some lists from which items that will never be wanted again are dropped as the lists are
// walked, so that later walks skip them; restore() brings every item back.
class PrunedLists {
public:
    void restore(const Csr& lists) {
        lists_ = lists;
        end_.resize(lists_.keys());
        for (std::size_t key = 0; key < lists_.keys(); ++key)
            end_[key] = static_cast<std::uint32_t>(lists_.at(key).size());
    }

    // The list of a key without the items `keep` refuses, which are dropped for good; order is kept.
    template <typename Keep> std::span<const std::uint32_t> prune(std::size_t key, Keep&& keep) {
        const std::span<std::uint32_t> items = lists_.mutableAt(key).first(end_[key]);
        std::uint32_t kept = 0;
        for (const std::uint32_t item : items)
            if (keep(item)) items[kept++] = item;
        end_[key] = kept;
        return items.first(kept);
    }

private:
    Csr lists_;
    std::vector<std::uint32_t> end_;
};

} // namespace compare
