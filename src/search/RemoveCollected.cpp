#include "search/RemoveCollected.h"

#include "platform/NativePath.h"

namespace search {

platform::RemoveOutcome RemoveCollectedFile(const FileTable& table, std::string_view path) {
    // The table keeps no device and inode a file: eight bytes more a file cost more than a delete's
    // check gains, since a file reached with no link followed lies inside the typed folder anyway.
    const std::int64_t k = table.find(path);
    if (k == 0) return platform::removeBeneath(platform::folderOf(path), platform::nameOf(path), {});
    return platform::removeBeneath(table.root(k), table.below(k), {});
}

} // namespace search
