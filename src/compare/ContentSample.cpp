#include "compare/ContentSample.h"

#include "platform/FileSystem.h"
#include "search/SearchHost.h"

#include <algorithm>
#include <cstring>
#include <xxhash.h>

namespace compare {

std::int64_t SampleOffset(std::int64_t length) {
    if (length <= 2 * kSampleBytes) return 0;
    // Half the length rounded half to even: an odd length's half lies between two whole numbers.
    std::int64_t half = length / 2;
    if (length % 2 != 0 && half % 2 != 0) ++half;
    return half - 1;
}

SampleDigest DigestSample(const char* bytes) {
    static const char zeros[kSampleBytes] = {};
    if (std::memcmp(bytes, zeros, kSampleBytes) == 0) return SampleDigest{};
    const XXH128_hash_t hash = XXH3_128bits(bytes, kSampleBytes);
    return SampleDigest{hash.low64, hash.high64, false};
}

namespace {

void readSample(const platform::ReadOnlyFile& file, char* bytes) {
    std::fill(bytes, bytes + kSampleBytes, '\0');
    if (file.isOpen()) file.readAt(SampleOffset(file.length()), bytes, kSampleBytes);
}

} // namespace

void ReadSampleBytes(const std::string& path, char* bytes) {
    readSample(platform::ReadOnlyFile(path), bytes);
}

SampleDigest ReadContentSample(const std::string& path, search::SearchHost* host) {
    // The yield comes before the file is opened: a handler may still remove it.
    if (host) host->sampleYield();
    return ReadContentSample(platform::ReadOnlyFile(path));
}

SampleDigest ReadContentSample(const platform::ReadOnlyFile& file) {
    if (!file.isOpen()) return SampleDigest{};
    return SampleOf(file.length(), [&](std::int64_t offset, char* bytes, std::size_t count) {
        return file.readAt(offset, bytes, count);
    });
}

bool SamplesMatch(const SampleDigest& a, const SampleDigest& b) {
    return !a.zero && !b.zero && a == b;
}

} // namespace compare
