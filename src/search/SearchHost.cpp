#include "search/SearchHost.h"

#include "platform/FileSystem.h"

namespace search {

std::optional<std::int64_t> SearchHost::currentLength(const std::string& path) {
    return platform::fileLength(path);
}

} // namespace search
