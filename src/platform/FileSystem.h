#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What names a file on its disk, whichever path reaches it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct PathStatus {
    bool folder = false;
    std::int64_t size = 0;
    FileIdentity identity;
};

// Attributes and size of a path, without following a link; nothing when it cannot be read.
std::optional<PathStatus> pathStatus(const std::string& path);

// The current length of a regular file; nothing when it is missing or no longer a regular file.
std::optional<std::int64_t> fileLength(const std::string& path);

// A folder held open while its files are read, so that each is opened by its name in the folder
// instead of the system walking the folder's whole path again for every file.
class OpenFolder {
public:
    explicit OpenFolder(const std::string& path);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

private:
    friend class ReadOnlyFile;
    int fd_ = -1;
};

// A regular file opened for reading only. Opening never blocks (a FIFO put in a file's place is
// refused), never follows a link and never creates anything.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path);
    // The file `name` of a folder held open; by its path when the folder could not be held open.
    ReadOnlyFile(const OpenFolder& folder, const std::string& name, const std::string& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    std::int64_t length() const { return length_; }
    FileIdentity identity() const { return identity_; }
    // Reads up to count bytes at offset; returns how many were read.
    std::size_t readAt(std::int64_t offset, char* buffer, std::size_t count) const;

private:
    // Keeps the descriptor when it names a regular file, and takes its length.
    void take(int fd);

    int fd_ = -1;
    std::int64_t length_ = 0;
    FileIdentity identity_;
};

// True when the path names a regular file that a listing of its folder would show.
bool listedFileExists(const std::string& path);

// Removes a file; false when it is still there.
bool deleteFile(const std::string& path);

} // namespace platform
