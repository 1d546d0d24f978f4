#include "platform/FolderBeneath.h"

#include "platform/NativePath.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Cleared once the kernel says it has no openat2, so later opens go straight to the steps.
std::atomic<bool> haveOpenat2{true};

int duplicate(int fd) {
    return fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

int openat2NoLinks(int parent, const std::string& piece) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(kFolderFlags);
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    for (;;) {
        const long fd = syscall(SYS_openat2, parent, piece.c_str(), &how, sizeof(how));
        // A rename elsewhere on the system can make the kernel ask for a retry.
        if (fd < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return static_cast<int>(fd);
    }
}

// The next component of `rest`.
std::string_view nextComponent(std::string_view rest) {
    return rest.substr(0, rest.find(kSeparator));
}

// The next piece of `rest` short enough for one system call, cut at a separator.
std::string_view nextPiece(std::string_view rest) {
    if (rest.size() < PATH_MAX) return rest;
    const std::size_t cut = rest.rfind(kSeparator, PATH_MAX - 1);
    return rest.substr(0, cut == std::string_view::npos || cut == 0 ? rest.find(kSeparator) : cut);
}

std::string_view trimSeparators(std::string_view path) {
    while (!path.empty() && path.front() == kSeparator)
        path.remove_prefix(1);
    while (!path.empty() && path.back() == kSeparator)
        path.remove_suffix(1);
    return path;
}

// Walks `below` piece by piece with `step`, each piece opened from the folder the last one gave.
// The first piece is opened from `parent` itself, which stays open: no copy of it is made.
template <typename Cut, typename Step> int walk(int parent, std::string_view below, Cut cut, Step step) {
    std::string_view rest = trimSeparators(below);
    if (rest.empty()) return duplicate(parent);
    int fd = parent;
    while (fd >= 0 && !rest.empty()) {
        const std::string_view piece = cut(rest);
        const int next = step(fd, std::string(piece));
        if (fd != parent) ::close(fd);
        fd = next;
        rest = trimSeparators(rest.substr(piece.size()));
    }
    return fd;
}

} // namespace

int openFolderStepwise(int parent, std::string_view below) {
    return walk(parent, below, nextComponent, [](int fd, const std::string& name) {
        // ".." would climb out of the folder; "." adds nothing but is harmless.
        if (name == "..") return -1;
        return ::openat(fd, name.c_str(), kFolderFlags);
    });
}

int openFolderBeneath(int parent, std::string_view below) {
    if (!haveOpenat2.load(std::memory_order_relaxed)) return openFolderStepwise(parent, below);
    bool missing = false;
    const int fd = walk(parent, below, nextPiece, [&missing](int from, const std::string& piece) {
        const int next = openat2NoLinks(from, piece);
        missing = next < 0 && (errno == ENOSYS || errno == EPERM);
        return next;
    });
    if (!missing) return fd;
    haveOpenat2.store(false, std::memory_order_relaxed);
    return openFolderStepwise(parent, below);
}

} // namespace platform
