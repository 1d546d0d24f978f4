/*
 * Gives the real file-system calls behind the FileSystemCalls seam, as POSIX calls by descriptor,
 * and holds the process-wide instance in use. fileSystem() copies the shared_ptr under the mutex,
 * so a caller keeps the instance it got even after UseFileSystem swaps in another. UseFileSystem
 * puts its instance in place when it is made and puts back the previous one when it goes, so
 * nested uses must end in reverse order.
 */
#include "platform/FileSystemCalls.h"

#include "platform/FolderBeneath.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kReadOnlyFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Identity is the device and inode as unsigned 64-bit values; removeBeneath compares them to tell
// whether an entry is still the one collected.
std::optional<FileFacts> regularFacts(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return FileFacts{
        static_cast<std::int64_t>(st.st_size),
        FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)}};
}

struct Current {
    std::mutex mutex;
    std::shared_ptr<FileSystemCalls> calls = std::make_shared<FileSystemCalls>();
};

Current& current() {
    // Never destroyed: a worker abandoned in a call may still ask for it when the program exits.
    static auto* held = new Current;
    return *held;
}

// Returns the instance that was replaced, so that the caller can put it back.
std::shared_ptr<FileSystemCalls> exchange(std::shared_ptr<FileSystemCalls> calls) {
    const std::lock_guard lock(current().mutex);
    std::swap(current().calls, calls);
    return calls;
}

} // namespace

int FileSystemCalls::openRoot(const std::string& path) {
    // Has no O_NOFOLLOW, so links in the typed path itself are followed.
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int FileSystemCalls::openBeneath(int parent, std::string_view below) {
    return openFolderBeneath(parent, below);
}

std::vector<ListedEntry> FileSystemCalls::list(int folder) {
    return listOpenFolder(folder);
}

int FileSystemCalls::openFile(int folder, const std::string& name, FileFacts& facts) {
    const int fd = ::openat(folder, name.c_str(), kReadOnlyFlags);
    if (fd < 0) return -1;
    struct stat st {};
    // The facts come from the opened descriptor. A failed fstat or a file that is not regular
    // closes the descriptor and gives -1.
    if (fstat(fd, &st) == 0)
        if (const std::optional<FileFacts> regular = regularFacts(st)) {
            facts = *regular;
            return fd;
        }
    ::close(fd);
    return -1;
}

std::optional<FileFacts> FileSystemCalls::factsAt(int folder, const std::string& name) {
    struct stat st {};
    // AT_SYMLINK_NOFOLLOW reports a link as a link, so regularFacts refuses it.
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return regularFacts(st);
}

void FileSystemCalls::willRead(int file, std::int64_t offset, std::size_t count) {
    // Only a hint: a failure of posix_fadvise is ignored.
    posix_fadvise(file, static_cast<off_t>(offset), static_cast<off_t>(count), POSIX_FADV_WILLNEED);
}

std::size_t FileSystemCalls::readAt(int file, std::int64_t offset, char* buffer, std::size_t count) {
    std::size_t done = 0;
    // There is no known length here, so the loop stops only at count, at a zero read or at an
    // error other than EINTR; for example, asking 4096 bytes of a 1000-byte file reads 1000, then
    // 0, and returns 1000.
    while (done < count) {
        const ssize_t got =
            pread(file, buffer + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool FileSystemCalls::removeAt(int folder, const std::string& name) {
    // Flags 0 remove only an entry that is not a folder.
    return ::unlinkat(folder, name.c_str(), 0) == 0;
}

void FileSystemCalls::close(int fd) {
    ::close(fd);
}

std::shared_ptr<FileSystemCalls> fileSystem() {
    const std::lock_guard lock(current().mutex);
    return current().calls;
}

UseFileSystem::UseFileSystem(std::shared_ptr<FileSystemCalls> calls) : before_(exchange(std::move(calls))) {}

UseFileSystem::~UseFileSystem() {
    exchange(std::move(before_));
}

} // namespace platform
