/*
 * Answers questions about a path by its own name, and reads a regular file through one descriptor.
 * pathStatus and listedFileExists use lstat, so a link is never gone through. ReadOnlyFile opens
 * once, checks the opened descriptor with fstat, and keeps the length it saw for readAt.
 */
#include "platform/FileSystem.h"

#include "platform/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<PathStatus> pathStatus(const std::string& path) {
    struct stat st {};
    // A missing path and a failed lstat both give nothing, and so does a link, since lstat reports
    // the link itself.
    if (lstat(path.c_str(), &st) != 0) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return PathStatus{true, 0};
    // A FIFO, socket, device or link is neither a folder nor a regular file, so it gives nothing.
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return PathStatus{false, static_cast<std::int64_t>(st.st_size)};
}

namespace {

// O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOFOLLOW makes the open
// fail when the last component is a link.
constexpr int kReadOnlyFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

} // namespace

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    take(::open(path.c_str(), kReadOnlyFlags));
}

void ReadOnlyFile::take(int fd) {
    if (fd < 0) return;
    struct stat st {};
    // fstat on the opened descriptor checks the file actually opened, not whatever the path names
    // afterwards; a refused descriptor is closed so it does not leak.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    length_ = static_cast<std::int64_t>(st.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t ReadOnlyFile::readAt(std::int64_t offset, char* buffer, std::size_t count) const {
    std::size_t done = 0;
    // A failed open leaves fd_ at -1, so every read returns 0.
    while (fd_ >= 0 && done < count) {
        const ssize_t got =
            pread(fd_, buffer + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        // 0 means end of file and any other error ends the read, so a short count comes back.
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
        // Reaching the length taken at opening is the end of the file; asking again costs a system call.
        if (length_ > 0 && offset + static_cast<std::int64_t>(done) >= length_) break;
    }
    return done;
}

bool listedFileExists(const std::string& path) {
    const std::string_view name = nameOf(path);
    // A leading "." is hidden by the same rule as listOpenFolder, and a path ending in a separator
    // has an empty name.
    if (name.empty() || name.front() == '.') return false;
    const auto status = pathStatus(path);
    return status && !status->folder;
}

} // namespace platform
