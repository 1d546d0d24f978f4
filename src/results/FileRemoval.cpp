#include "results/FileRemoval.h"

#include "platform/FileSystem.h"

namespace results {

Removal RemoveIfThere(const std::string& path) {
    if (!platform::listedFileExists(path)) return Removal::Missing;
    return platform::deleteFile(path) ? Removal::Removed : Removal::Failed;
}

void RemoveFiles(RemovalJob& job, const RemoveFile& remove) {
    for (std::size_t i = 0; i < job.paths.size() && !job.stop; ++i) {
        job.at = i;
        job.outcomes[i] = remove(job.paths[i]);
    }
}

} // namespace results
