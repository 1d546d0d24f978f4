#pragma once
#include "compare/Criteria.h"

#include <cstdint>

namespace compare {

inline constexpr std::int64_t kBytesPerMb = 1048576;

// What the pair test finds out about two files, whatever the criteria.
struct PairFacts {
    double similarity = 0;
    bool sizesEqual = false;
    bool contentEqual = false;
    // Both stored sizes are above the size threshold.
    bool bothLarge = false;
    // Both files exist now and are not empty.
    bool bothNonEmpty = false;
    // The current lengths of both files could be read; when not, the pair cannot match.
    bool lengthsRead = false;
};

// The size threshold in bytes.
inline std::int64_t SizeThresholdBytes(const Criteria& criteria) {
    return std::int64_t{criteria.sizeMb} * kBytesPerMb;
}

// True when at least one ticked criterion holds for the pair.
bool PairMatches(const Criteria& criteria, const PairFacts& facts);

} // namespace compare
