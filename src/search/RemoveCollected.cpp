#include "search/RemoveCollected.h"

#include "platform/NativePath.h"

namespace search {

platform::RemoveOutcome RemoveCollectedFile(const FileTable& table, std::string_view path) {
    const std::int64_t k = table.find(path);
    if (k == 0) return platform::removeBeneath(platform::folderOf(path), platform::nameOf(path), {});
    return platform::removeBeneath(table.root(k), table.below(k), table.identity(k));
}

} // namespace search
