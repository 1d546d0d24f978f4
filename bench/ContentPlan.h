#pragma once
#include <cstdint>

namespace bench {

// What a corpus file holds: its bytes follow from the seed, so two files with one plan are equal.
struct ContentPlan {
    std::uint64_t seed = 0;
    std::int64_t size = 0;
    // Every byte is zero (the sample of such a file never matches).
    bool zeros = false;
};

} // namespace bench
