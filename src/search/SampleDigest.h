#pragma once
#include <cstdint>

namespace search {

// A content sample kept as a 128-bit digest of its bytes, with a flag for the all-zero sample.
// Equal digests stand for equal samples. The file table keeps one a file; compare/ takes the sample.
struct SampleDigest {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool zero = true;

    friend bool operator==(const SampleDigest&, const SampleDigest&) = default;
};

} // namespace search
