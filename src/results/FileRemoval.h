#pragma once
#include "search/RemoveCollected.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace results {

// The files a delete removes, one outcome each; shared between the window and the thread that
// removes them, so the outcomes known so far stay readable when the window stops waiting.
struct RemovalJob {
    explicit RemovalJob(std::vector<search::CollectedFile> going)
        : files(std::move(going)), outcomes(files.size()) {}

    std::vector<search::CollectedFile> files;
    // Nothing until the file's removal has answered.
    std::vector<std::atomic<std::optional<platform::RemoveOutcome>>> outcomes;
    // The file being removed.
    std::atomic<std::size_t> at{0};
    std::atomic<bool> stop{false};
};

// Removes the files in order, until asked to stop.
void RemoveFiles(RemovalJob& job);

} // namespace results
