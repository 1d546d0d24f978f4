/*
 * Stores each distinct icon once, keyed by its Qt cache key, and hands out numbers in insertion
 * order; a number out of range yields a null icon.
 */
#include "results/IconList.h"

namespace results {

std::uint32_t IconList::add(const QIcon& icon) {
    if (icon.isNull()) return kNoIcon;
    const auto found = byKey_.constFind(icon.cacheKey());
    if (found != byKey_.constEnd()) return found.value();
    const auto number = static_cast<std::uint32_t>(icons_.size());
    icons_.push_back(icon);
    byKey_.insert(icon.cacheKey(), number);
    return number;
}

QIcon IconList::icon(std::uint32_t number) const {
    if (number >= icons_.size()) return {};
    return icons_[number];
}

void IconList::clear() {
    // The swap frees the storage, not just the elements.
    std::vector<QIcon>().swap(icons_);
    byKey_.clear();
}

} // namespace results
