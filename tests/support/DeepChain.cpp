/*
 * Builds a chain of folders, each named with 200 'd' characters, under a root, with one file at
 * the bottom, and removes them all again in its destructor. Each level is reached through openat
 * on the parent's descriptor, so no full path ever has to fit the system's path limit.
 */
#include "support/DeepChain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

DeepChain::DeepChain(std::string root, int depth, const std::string& file, const std::string& bytes)
    : root_(std::move(root)), part_(200, 'd'), depth_(depth), file_(file) {
    // A failed open stops the descent; the remaining steps then get a negative descriptor.
    int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < depth_ && fd >= 0; ++level) {
        mkdirat(fd, part_.c_str(), 0700);
        const int next = openat(fd, part_.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        below_ += part_ + "/";
    }
    const int out = openat(fd, file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0 && !bytes.empty()) [[maybe_unused]]
        auto written = write(out, bytes.data(), bytes.size());
    if (out >= 0) close(out);
    close(fd);
}

DeepChain::~DeepChain() {
    // Descriptors of every level are kept so the file and then each folder can be removed bottom
    // up, each through its parent.
    std::vector<int> fds{open(root_.c_str(), O_RDONLY | O_DIRECTORY)};
    for (int level = 0; level < depth_ && fds.back() >= 0; ++level)
        fds.push_back(openat(fds.back(), part_.c_str(), O_RDONLY | O_DIRECTORY));
    if (fds.back() >= 0) unlinkat(fds.back(), file_.c_str(), 0);
    for (std::size_t level = fds.size() - 1; level > 0; --level) {
        close(fds[level]);
        if (fds[level - 1] >= 0) unlinkat(fds[level - 1], part_.c_str(), AT_REMOVEDIR);
    }
    close(fds[0]);
}
