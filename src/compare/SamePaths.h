#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace search {
class FileTable;
}

namespace compare {

// Finds the files whose path an earlier file of the table already has: ids[file] is the first file
// of its path, or the file itself. ids stays empty when every path is named once. pulse is given the
// work done and answers true to stop; then so does FindSamePaths.
bool FindSamePaths(const search::FileTable& table, const std::function<bool(std::uint64_t)>& pulse,
                   std::vector<std::uint32_t>& ids);

} // namespace compare
