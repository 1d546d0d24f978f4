/*
 * Lists a folder through a copy of its descriptor with readdir. Only regular files and folders
 * whose names do not start with "." are kept. They are sorted by name, and "." and ".." are put in
 * front.
 */
#include "platform/FolderListing.h"

#include "platform/FileSystemCalls.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// closedir also closes the duplicated descriptor that fdopendir took over.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The kind of an entry, or nothing for a system entry. Links are never followed.
bool kindOf(int dirFd, const dirent& entry, EntryKind& kind) {
    unsigned char type = entry.d_type;
    // Some file systems report DT_UNKNOWN, so the kind comes from fstatat without following links;
    // an entry that has vanished meanwhile is left out.
    if (type == DT_UNKNOWN) {
        struct stat st {};
        if (fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
    }
    if (type == DT_REG)
        kind = EntryKind::File;
    else if (type == DT_DIR)
        kind = EntryKind::Folder;
    else
        return false;
    return true;
}

} // namespace

std::vector<ListedEntry> listOpenFolder(int folder) {
    std::vector<ListedEntry> entries;
    // fdopendir takes ownership of the descriptor it is given, so a duplicate keeps closedir from
    // closing the caller's.
    const int own = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return entries;
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(own));
    if (!dir) {
        ::close(own);
        return entries;
    }
    // The copy shares its position with the caller's descriptor: a second listing starts over.
    rewinddir(dir.get());
    const int fd = dirfd(dir.get());
    while (const dirent* entry = readdir(dir.get())) {
        // This skips "." and ".." along with hidden names; the first two are added again after the
        // sort.
        if (entry->d_name[0] == '.') continue;
        EntryKind kind;
        if (kindOf(fd, *entry, kind)) entries.push_back({entry->d_name, kind});
    }
    // std::string compares chars as unsigned values, so for example "B" (0x42) sorts before "a"
    // (0x61).
    std::sort(entries.begin(), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
    entries.insert(entries.begin(), {{".", EntryKind::Folder}, {"..", EntryKind::Folder}});
    return entries;
}

std::string firstListedName(const std::string& folder) {
    const std::shared_ptr<FileSystemCalls> calls = fileSystem();
    const Descriptor opened(calls, calls->openRoot(folder));
    // The folder is only opened, not listed: the answer is "." when it opens and "" when it does
    // not.
    return opened.isOpen() ? std::string(".") : std::string();
}

} // namespace platform
