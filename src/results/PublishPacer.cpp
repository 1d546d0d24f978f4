/*
 * Paces row showings: lists under kAlwaysBelowRows show at once, longer ones after kWorkPerShow
 * times the last showing's cost, capped.
 */
#include "results/PublishPacer.h"

#include <algorithm>

namespace results {

bool PublishPacer::due(std::int64_t shownRows, std::int64_t now) const {
    // Example: a showing that took 4 ms makes the next one due 100 ms after it ended.
    return shownRows < kAlwaysBelowRows ||
           now - lastEnd_ >= std::min(kWorkPerShow * lastCost_, kLongestWaitNs);
}

void PublishPacer::shown(std::int64_t start, std::int64_t end) {
    lastEnd_ = end;
    lastCost_ = end - start;
}

} // namespace results
