#pragma once
#include "platform/FolderListing.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which file an entry is, so that a later action can tell it is still the same one.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A regular file's length and identity.
struct FileFacts {
    std::int64_t size = 0;
    FileIdentity identity;
};

// Every file-system call a search makes, by descriptor, behind one seam: a test puts a file system
// in place whose calls are slowed, held or meet a changed tree. Calls may come from any thread.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    // A folder the user typed, the links of its own path followed; -1 when it cannot be opened.
    virtual int openRoot(const std::string& path);
    // A folder below an open one, no link followed on the way; -1 when it cannot be opened so.
    virtual int openBeneath(int parent, std::string_view below);
    // The listing of an open folder, in the order FolderListing gives.
    virtual std::vector<ListedEntry> list(int folder);
    // A regular file of an open folder, opened for reading without blocking, following no link;
    // `facts` gets its length and identity as opened.
    virtual int openFile(int folder, const std::string& name, FileFacts& facts);
    // The same, where the length is not wanted.
    int openFile(int folder, const std::string& name) {
        FileFacts unused;
        return openFile(folder, name, unused);
    }
    // Length and identity of an entry of an open folder that is a regular file, not followed.
    virtual std::optional<FileFacts> factsAt(int folder, const std::string& name);
    // Tells the system that count bytes at offset will be read soon, so that it fetches them while
    // the caller goes on; returns at once.
    virtual void willRead(int file, std::int64_t offset, std::size_t count);
    // Reads up to count bytes at offset; returns how many were read.
    virtual std::size_t readAt(int file, std::int64_t offset, char* buffer, std::size_t count);
    // Removes a file entry of an open folder; false when it is still there.
    virtual bool removeAt(int folder, const std::string& name);
    virtual void close(int fd);
};

// The file system in use; the real one unless a test put another in place.
std::shared_ptr<FileSystemCalls> fileSystem();

// Puts a file system in place for the life of this object.
class UseFileSystem {
public:
    explicit UseFileSystem(std::shared_ptr<FileSystemCalls> calls);
    ~UseFileSystem();
    UseFileSystem(const UseFileSystem&) = delete;
    UseFileSystem& operator=(const UseFileSystem&) = delete;

private:
    std::shared_ptr<FileSystemCalls> before_;
};

// A descriptor of the file system in use, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(std::shared_ptr<FileSystemCalls> calls, int fd) : calls_(std::move(calls)), fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : calls_(std::move(other.calls_)), fd_(other.fd_) {
        other.fd_ = -1;
    }
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            calls_ = std::move(other.calls_);
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) calls_->close(fd_);
        fd_ = -1;
    }

private:
    std::shared_ptr<FileSystemCalls> calls_;
    int fd_ = -1;
};

} // namespace platform
