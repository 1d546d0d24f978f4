#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace results {

enum class Removal : std::uint8_t { NotTried, Missing, Removed, Failed };

// The files a delete removes, one outcome each; shared between the window and the thread that
// removes them, so the outcomes known so far stay readable when the window stops waiting.
struct RemovalJob {
    explicit RemovalJob(std::vector<std::string> files) : paths(std::move(files)), outcomes(paths.size()) {}

    std::vector<std::string> paths;
    std::vector<std::atomic<Removal>> outcomes;
    // The file being removed.
    std::atomic<std::size_t> at{0};
    std::atomic<bool> stop{false};
};

// Delete's existence test and removal of one file.
Removal RemoveIfThere(const std::string& path);
using RemoveFile = std::function<Removal(const std::string& path)>;

// Removes each file in order, until asked to stop.
void RemoveFiles(RemovalJob& job, const RemoveFile& remove = RemoveIfThere);

} // namespace results
