/*
 * Writes corpus folders and files under the root given at construction. folder creates one
 * directory below the root. file opens the target, has fill lay out the plan's bytes in the reused
 * buffer, and writes them in one call. Failures are printed on standard error and returned as
 * false.
 */
#include "bench/DiskSink.h"

#include "bench/Random.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace bench {

DiskSink::DiskSink(std::string root) : root_(std::move(root)) {
    // Appends '/' so that root_ + path joins cleanly; an empty root becomes "/".
    if (root_.empty() || root_.back() != '/') root_ += '/';
}

bool DiskSink::folder(const std::string& path) {
    std::error_code error;
    // create_directory makes a single level and reports no error if the folder already exists, so
    // parents must be created first.
    std::filesystem::create_directory(root_ + path, error);
    if (error)
        std::fprintf(stderr, "cannot create %s%s: %s\n", root_.c_str(), path.c_str(),
                     error.message().c_str());
    return !error;
}

bool DiskSink::file(const std::string& folder, const std::string& name, const ContentPlan& content, bool) {
    const std::string path = root_ + folder + name;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        return false;
    }
    fill(content);
    const std::size_t size = static_cast<std::size_t>(content.size);
    const bool written = std::fwrite(bytes_.data(), 1, size, out) == size;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return written && closed;
}

// The bytes of a plan, eight pseudo-random bytes at a time, so equal plans give equal files.
void DiskSink::fill(const ContentPlan& content) {
    const std::size_t size = static_cast<std::size_t>(content.size);
    // Eight spare bytes let the last word be copied whole: size 13 writes words at 0 and 8,
    // reaching byte 16 of a buffer of at least 21.
    if (bytes_.size() < size + 8) bytes_.resize(size + 8);
    if (content.zeros) {
        // Only size bytes are cleared; anything past them is left from earlier files and is never
        // written.
        std::memset(bytes_.data(), 0, size);
        return;
    }
    // Seeded from the plan's seed alone, so two plans with one seed and size give identical bytes.
    Random random(content.seed * 0x2545F4914F6CDD1Dull);
    for (std::size_t at = 0; at < size; at += 8) {
        const std::uint64_t word = random.next();
        std::memcpy(bytes_.data() + at, &word, 8);
    }
}

} // namespace bench
