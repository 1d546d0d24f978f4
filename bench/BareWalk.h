#pragma once
#include <cstdint>
#include <string>

namespace bench {

// What the bare walk found.
struct BareWalkResult {
    std::int64_t files = 0;
    std::int64_t sampleBytes = 0;
};

// The floor the collector is measured against: a breadth-first walk of the search text's folders
// with nothing but system calls. It lists each folder, stats each entry without following links,
// passes over names beginning with ".", and reads each regular file's 1000-byte sample.
BareWalkResult BareWalk(const std::string& searchText, bool subfolders);

} // namespace bench
