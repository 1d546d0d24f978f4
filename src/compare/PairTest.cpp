#include "compare/PairTest.h"

namespace compare {

bool PairMatches(const Criteria& criteria, const PairFacts& facts) {
    if (!facts.lengthsRead) return false;
    // A NaN similarity compares false, so names that reduce to nothing never pass.
    const bool namesPass = facts.similarity > static_cast<double>(criteria.nameThreshold);
    return (criteria.names && namesPass) || (criteria.sizes && facts.sizesEqual && facts.bothLarge) ||
           (criteria.content && facts.contentEqual && facts.bothNonEmpty);
}

} // namespace compare
