/*
 * Removes the job's files in order, storing each outcome; stop is checked before each file.
 */
#include "results/FileRemoval.h"

namespace results {

void RemoveFiles(RemovalJob& job) {
    for (std::size_t i = 0; i < job.files.size() && !job.stop; ++i) {
        job.at = i;
        job.outcomes[i] = search::RemoveCollectedFile(job.files[i]);
    }
}

} // namespace results
