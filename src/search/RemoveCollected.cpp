/*
 * Builds the root, the part below it and the identity that a guarded removal needs, from the file
 * table's entry when the table has one.
 */
#include "search/RemoveCollected.h"

#include "platform/NativePath.h"

namespace search {

CollectedFile CollectedFileAt(const FileTable& table, std::string_view path) {
    const std::int64_t k = table.find(path);
    // A find that answers 0 means there is no entry: the path's own folder becomes the root, and
    // the identity stays default.
    if (k == 0) return {std::string(platform::folderOf(path)), std::string(platform::nameOf(path)), {}};
    return {std::string(table.root(k)), table.below(k), table.identity(k)};
}

platform::RemoveOutcome RemoveCollectedFile(const CollectedFile& file) {
    return platform::removeBeneath(file.root, file.below, file.identity);
}

platform::RemoveOutcome RemoveCollectedFile(const FileTable& table, std::string_view path) {
    return RemoveCollectedFile(CollectedFileAt(table, path));
}

} // namespace search
