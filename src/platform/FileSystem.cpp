#include "platform/FileSystem.h"

#include "platform/NativePath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

} // namespace

std::optional<PathStatus> pathStatus(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return PathStatus{true, 0, identityOf(st)};
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return PathStatus{false, static_cast<std::int64_t>(st.st_size), identityOf(st)};
}

std::optional<std::int64_t> fileLength(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

namespace {

constexpr int kReadOnlyFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

} // namespace

OpenFolder::OpenFolder(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    take(::open(path.c_str(), kReadOnlyFlags));
}

ReadOnlyFile::ReadOnlyFile(const OpenFolder& folder, const std::string& name, const std::string& path) {
    take(folder.fd_ >= 0 ? ::openat(folder.fd_, name.c_str(), kReadOnlyFlags)
                         : ::open(path.c_str(), kReadOnlyFlags));
}

void ReadOnlyFile::take(int fd) {
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    length_ = static_cast<std::int64_t>(st.st_size);
    identity_ = identityOf(st);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t ReadOnlyFile::readAt(std::int64_t offset, char* buffer, std::size_t count) const {
    std::size_t done = 0;
    while (fd_ >= 0 && done < count) {
        const ssize_t got =
            pread(fd_, buffer + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
        // Reaching the length taken at opening is the end of the file; asking again costs a system call.
        if (length_ > 0 && offset + static_cast<std::int64_t>(done) >= length_) break;
    }
    return done;
}

bool listedFileExists(const std::string& path) {
    const std::string_view name = nameOf(path);
    if (name.empty() || name.front() == '.') return false;
    const auto status = pathStatus(path);
    return status && !status->folder;
}

bool deleteFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

} // namespace platform
