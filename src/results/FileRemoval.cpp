#include "results/FileRemoval.h"

#include "platform/FileSystem.h"

namespace results {

void RemoveFiles(RemovalJob& job) {
    for (std::size_t i = 0; i < job.paths.size() && !job.stop; ++i) {
        job.at = i;
        const std::string& path = job.paths[i];
        if (!platform::listedFileExists(path))
            job.outcomes[i] = Removal::Missing;
        else
            job.outcomes[i] = platform::deleteFile(path) ? Removal::Removed : Removal::Failed;
    }
}

} // namespace results
