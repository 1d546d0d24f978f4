/*
 * Walks each ';'-separated folder of the search text breadth-first with one deque, counting
 * regular files and the sample bytes read from each. BareWalk splits the text and seeds the queue,
 * walkFolder lists one folder and appends its subfolders to that same queue, and readSample opens
 * and reads a single file.
 */
#include "bench/BareWalk.h"

#include "compare/ContentSample.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {
namespace {

void readSample(const char* path, std::int64_t length, BareWalkResult& result) {
    // A file that cannot be opened adds nothing; O_NONBLOCK keeps the open from waiting.
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    char sample[compare::kSampleBytes];
    // Only a positive count is added, so an error (-1) or a read at end of file (0) leaves the
    // total as it is.
    const ssize_t got = pread(fd, sample, sizeof sample, static_cast<off_t>(compare::SampleOffset(length)));
    if (got > 0) result.sampleBytes += got;
    close(fd);
}

void walkFolder(const std::string& folder, bool subfolders, std::deque<std::string>& queue,
                BareWalkResult& result) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    std::string path = folder;
    while (const dirent* entry = readdir(dir)) {
        // Skips ".", ".." and every hidden name alike.
        if (entry->d_name[0] == '.') continue;
        // path keeps the folder, which ends in '/', as its prefix; cutting back to that length
        // reuses one buffer for every entry.
        path.resize(folder.size());
        path += entry->d_name;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // Only queued here: the caller walks it after this folder, which is what makes the
            // walk breadth-first.
            if (subfolders) queue.push_back(path + '/');
        } else if (S_ISREG(st.st_mode)) {
            ++result.files;
            readSample(path.c_str(), st.st_size, result);
        }
    }
    closedir(dir);
}

} // namespace

BareWalkResult BareWalk(const std::string& searchText, bool subfolders) {
    BareWalkResult result;
    std::deque<std::string> queue;
    std::size_t start = 0;
    // "<=" lets the text after the last ';' be handled: for "a;b" the cuts fall at 1 and 3, then
    // start becomes 4 and the loop ends. Empty text yields one empty entry, which is skipped.
    while (start <= searchText.size()) {
        const std::size_t cut = std::min(searchText.find(';', start), searchText.size());
        std::string entry = searchText.substr(start, cut - start);
        start = cut + 1;
        if (entry.empty()) continue;
        if (entry.back() != '/') entry += '/';
        queue.push_back(entry);
        // Each entry's whole tree is drained before the next entry is cut from the text.
        while (!queue.empty()) {
            walkFolder(queue.front(), subfolders, queue, result);
            queue.pop_front();
        }
    }
    return result;
}

} // namespace bench
