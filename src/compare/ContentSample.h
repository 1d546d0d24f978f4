#pragma once
#include "search/SampleDigest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {
class ReadOnlyFile;
}

namespace search {
class SearchHost;
}

namespace compare {

inline constexpr int kSampleBytes = 1000;

// The digest of a sample's 1000 bytes, as the file table keeps it.
using search::SampleDigest;

// The first byte of the block a sample takes from a file of the given length.
std::int64_t SampleOffset(std::int64_t length);

// How many bytes of the block a file of the given length has: fewer than 1000 near its end.
inline std::size_t SampleLength(std::int64_t length) {
    return static_cast<std::size_t>(std::clamp<std::int64_t>(length - SampleOffset(length), 0, kSampleBytes));
}

// The digest of 1000 sample bytes.
SampleDigest DigestSample(const char* bytes);

// The sample of a file of the given length, read by read(offset, buffer, count). Nothing past the
// length is asked for, and what is not read stays zero bytes, whoever reads the file.
template <typename Read> SampleDigest SampleOf(std::int64_t length, Read&& read) {
    char bytes[kSampleBytes] = {};
    const std::int64_t offset = SampleOffset(length);
    read(offset, bytes, SampleLength(length));
    return DigestSample(bytes);
}

// Takes a file's sample: processes pending events once (through the host, when there is one), then
// reads the block. What cannot be opened or read stays zero bytes.
SampleDigest ReadContentSample(const std::string& path, search::SearchHost* host);

// The sample of a file the caller has opened already, without the yield, which the caller takes; a
// file that is not open gives the zero sample.
SampleDigest ReadContentSample(const platform::ReadOnlyFile& file);

// The 1000 raw bytes ReadContentSample digests.
void ReadSampleBytes(const std::string& path, char* bytes);

bool SamplesMatch(const SampleDigest& a, const SampleDigest& b);
inline bool SizesMatch(std::int64_t a, std::int64_t b) {
    return a == b;
}

} // namespace compare
