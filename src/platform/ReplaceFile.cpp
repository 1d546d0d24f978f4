#include "platform/ReplaceFile.h"

#include "platform/NativePath.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// A temporary file is hidden and named after the file it replaces, then a tag of hex digits.
constexpr std::string_view kTemporaryMark = ".save-";
constexpr std::size_t kTagDigits = 8;
constexpr int kCreateTries = 16;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // False when the system reports that what was written could not be kept.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string temporaryPrefix(std::string_view name) {
    return "." + std::string(name) + std::string(kTemporaryMark);
}

bool isTemporary(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kTagDigits || !entry.starts_with(prefix)) return false;
    for (const char c : entry.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Removes the names, not what a link among them points to; a folder of such a name stays.
void removeLeftTemporaries(int folder, std::string_view prefix) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(dir))
        if (isTemporary(entry->d_name, prefix)) left.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : left)
        ::unlinkat(folder, name.c_str(), 0);
}

// A new file that nothing else had at its name: a link put there in advance makes creation fail.
int createTemporary(int folder, const std::string& prefix, mode_t mode, std::string& name) {
    static const char kHex[] = "0123456789abcdef";
    std::random_device source;
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        name = prefix;
        for (std::size_t digit = 0; digit < kTagDigits; ++digit)
            name += kHex[source() % 16];
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// What the name holds now: nothing or a link, which the new file replaces as a new file, a regular
// file whose permissions it keeps, or something to leave alone.
struct Replaced {
    bool allowed = false;
    std::optional<mode_t> keptMode;
};

Replaced whatIsReplaced(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {errno == ENOENT, {}};
    if (S_ISLNK(st.st_mode)) return {true, {}};
    // A file that may not be written stays as it is.
    if (!S_ISREG(st.st_mode) || ::faccessat(folder, name.c_str(), W_OK, 0) != 0) return {};
    return {true, st.st_mode & 0777};
}

} // namespace

bool replaceFile(const std::string& path, std::string_view bytes) {
    const std::string name(nameOf(path));
    if (name.empty() || name == "." || name == "..") return false;
    const std::string folderPath = folderOf(path).empty() ? std::string(".") : std::string(folderOf(path));
    const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Replaced replaced = folder.isOpen() ? whatIsReplaced(folder.get(), name) : Replaced{};
    if (!replaced.allowed) return false;

    const std::string prefix = temporaryPrefix(name);
    removeLeftTemporaries(folder.get(), prefix);
    std::string temporary;
    Descriptor file(createTemporary(folder.get(), prefix, replaced.keptMode.value_or(0666), temporary));
    if (!file.isOpen()) return false;
    // The creation mask may take away bits that the replaced file had.
    const bool kept = writeAll(file.get(), bytes) &&
                      (!replaced.keptMode || ::fchmod(file.get(), *replaced.keptMode) == 0) &&
                      ::fsync(file.get()) == 0;
    if (!file.close() || !kept ||
        ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
        ::unlinkat(folder.get(), temporary.c_str(), 0);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    ::fsync(folder.get());
    return true;
}

} // namespace platform
