#include "search/SearchHost.h"

#include "platform/FileSystem.h"

namespace search {

std::optional<std::int64_t> SearchHost::currentLength(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path.append(name);
    return platform::fileLength(path);
}

} // namespace search
