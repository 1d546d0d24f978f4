/*
 * Reads a file's current size beneath the typed root by splitting the folder at rootLength.
 */
#include "search/SearchHost.h"

#include "platform/FileBeneath.h"

namespace search {

std::optional<std::int64_t> SearchHost::currentLength(std::string_view folder, std::string_view name,
                                                      std::size_t rootLength) {
    // For example, folder "/a/b/" with rootLength 3 gives root "/a/" and below "b/" followed by
    // the name.
    std::string below(folder.substr(rootLength));
    below.append(name);
    const std::string_view root = folder.substr(0, rootLength);
    const std::optional<platform::FileFacts> facts = platform::factsBeneath(root, below);
    if (!facts) return std::nullopt;
    return facts->size;
}

} // namespace search
