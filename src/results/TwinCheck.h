#pragma once
#include "compare/ContentSample.h"
#include "platform/FileSystemCalls.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace search {
class FileTable;
}

namespace results {

// A file opened for the twin check.
class TwinFile {
public:
    virtual ~TwinFile() = default;
    virtual platform::FileIdentity identity() const = 0;
    virtual std::int64_t length() const = 0;
    // Reads up to count bytes at offset; returns how many were read.
    virtual std::size_t readAt(std::int64_t offset, char* buffer, std::size_t count) = 0;
};

// The file-system calls of the twin check: the disk, or a test's stand-in.
class TwinReader {
public:
    virtual ~TwinReader() = default;
    // What the path names now, without following a link; nothing when it is no regular file.
    virtual std::optional<platform::FileFacts> status(const std::string& path) = 0;
    // Nothing when the path names no regular file that can be opened for reading.
    virtual std::unique_ptr<TwinFile> open(const std::string& path) = 0;
};

// The file system in use, through platform::fileSystem().
class DiskTwinReader : public TwinReader {
public:
    std::optional<platform::FileFacts> status(const std::string& path) override;
    std::unique_ptr<TwinFile> open(const std::string& path) override;
};

// A file of the search that may be a twin, with its size and sample as collected.
struct TwinCandidate {
    std::string path;
    std::int64_t size = 0;
    compare::SampleDigest sample;
};

// What the check works from: a copy of the window's state, so the check may run on another thread.
struct TwinCheckInput {
    // The files selected for deletion, each once.
    std::vector<std::string> selected;
    // The search's files that are not selected and have a size of one of the selected files.
    std::vector<TwinCandidate> candidates;
};

// Picks the candidates from the file table; sizes are the selected files' sizes.
TwinCheckInput TwinCheckInputFrom(const search::FileTable& table, std::vector<std::string> selected,
                                  const std::vector<std::int64_t>& sizes);

// Where a running check is, for the window to show, and the request to stop; shared between threads.
struct TwinCheckProgress {
    // The selected file being checked, and how far into it the comparison is.
    std::atomic<std::size_t> file{0};
    std::atomic<std::int64_t> offset{0};
    std::atomic<bool> stop{false};
};

// A selected file that still exists and has no identical copy that stays.
struct LoneFile {
    std::size_t selected = 0;
    std::int64_t size = 0;
};

// Checks every selected file that still exists for a candidate with identical bytes that stays on
// disk; a file that cannot be read has no twin. Returns the files without one, or nothing when stopped.
std::optional<std::vector<LoneFile>> FindFilesWithoutTwin(const TwinCheckInput& input, TwinReader& reader,
                                                          TwinCheckProgress& progress);

} // namespace results
