#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct PathStatus {
    bool folder = false;
    std::int64_t size = 0;
};

// Attributes and size of a path, without following a link; nothing when it cannot be read.
std::optional<PathStatus> pathStatus(const std::string& path);

// A regular file opened for reading only. Opening never blocks (a FIFO put in a file's place is
// refused), never follows a link and never creates anything.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::int64_t length() const { return length_; }
    // Reads up to count bytes at offset; returns how many were read.
    std::size_t readAt(std::int64_t offset, char* buffer, std::size_t count) const;

private:
    // Keeps the descriptor when it names a regular file, and takes its length.
    void take(int fd);

    int fd_ = -1;
    std::int64_t length_ = 0;
};

// True when the path names a regular file that a listing of its folder would show.
bool listedFileExists(const std::string& path);

} // namespace platform
