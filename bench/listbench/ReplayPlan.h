#pragma once
#include "compare/GroupPlacer.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace listbench {

// The matching pairs of a pass that lists every file once, in the order the comparison meets them:
// each group's first file matches most of its group, the rest join later through the second file,
// so late joiners land above rows that were listed long before.
struct ReplayPlan {
    // Entry 0 holds no file, as in the file table.
    std::vector<std::string> paths;
    // Where each path's name begins, so a file goes to the list as folder and name, as the
    // comparison hands it over from the file table.
    std::vector<std::uint32_t> nameAt;
    std::vector<std::int64_t> sizes;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
};

ReplayPlan MakeReplayPlan(std::uint32_t files, std::uint32_t groups, std::uint64_t seed);

inline compare::PairFile PlannedFile(const ReplayPlan& plan, std::uint32_t file) {
    const std::string_view path = plan.paths[file];
    return compare::PairFile(path.substr(0, plan.nameAt[file]), path.substr(plan.nameAt[file]),
                             plan.sizes[file]);
}

} // namespace listbench
