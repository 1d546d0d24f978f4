/*
 * Builds files and folders below a temporary root by raw byte paths, and tears the tree down
 * byte-wise before QTemporaryDir's own clean-up runs.
 */
#include "TempTree.h"

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates every folder on the way to the last separator; names are raw bytes, not text.
void makeParents(const std::string& path) {
    // Starts past the leading separator and creates each prefix that ends at a separator, ignoring
    // failures such as a folder that already exists. The part after the last separator is never
    // created.
    for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1))
        mkdir(path.substr(0, cut).c_str(), 0700);
}

} // namespace

std::string TempTree::file(const std::string& relative, const QByteArray& bytes) {
    const std::string path = root() + relative;
    makeParents(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        if (!bytes.isEmpty()) [[maybe_unused]]
            auto written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
        ::close(fd);
    }
    return path;
}

std::string TempTree::folder(const std::string& relative) {
    std::string path = root() + relative;
    // makeParents stops at the last separator, so the separator added here is what makes it create
    // the folder itself.
    if (path.back() != '/') path += '/';
    makeParents(path);
    return path;
}

TempTree::~TempTree() {
    nftw(
        root().c_str(),
        [](const char* path, const struct stat*, int type, FTW*) {
            // With FTW_DEPTH a folder is reported after its contents, so rmdir meets it already
            // empty. FTW_PHYS stops symbolic links from being followed out of the tree.
            if (type == FTW_DP)
                rmdir(path);
            else
                unlink(path);
            return 0;
        },
        16, FTW_DEPTH | FTW_PHYS);
}
