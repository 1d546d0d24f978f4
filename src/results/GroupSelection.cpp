/*
 * Scans the rows in runs of equal adjacent color and selects the whole run when any row in it is
 * selected; rows past the shorter sequence are left as given.
 */
#include "results/GroupSelection.h"

#include <algorithm>

namespace results {

std::vector<bool> SelectDupeGroups(std::span<const GroupColor> colors, std::vector<bool> selected) {
    // Only rows that both sequences cover are grouped.
    const std::size_t rows = std::min(colors.size(), selected.size());
    std::size_t groupStart = 0;
    while (groupStart < rows) {
        std::size_t groupEnd = groupStart + 1;
        while (groupEnd < rows && colors[groupEnd] == colors[groupStart])
            ++groupEnd;
        const auto first = selected.begin() + static_cast<std::ptrdiff_t>(groupStart);
        const auto last = selected.begin() + static_cast<std::ptrdiff_t>(groupEnd);
        if (std::find(first, last, true) != last) std::fill(first, last, true);
        groupStart = groupEnd;
    }
    return selected;
}

} // namespace results
