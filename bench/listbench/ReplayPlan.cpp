/*
 * Builds a synthetic pass from paths shaped like a home folder's, split into groups of equal size.
 * Each group's members are drawn from a shuffled order of the files, and the pairs name its lowest
 * file first. Some later members instead pair with the group's second file. Sorting the pairs at
 * the end gives the order in which a pass over the first files would meet them.
 */
#include "bench/listbench/ReplayPlan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>

namespace listbench {
namespace {

// Folders and names of the kinds a home folder holds, with about as many characters.
std::string pathOf(std::uint32_t file) {
    // The folder and the name pattern are both picked by file % 6, so each kind of name always
    // lies under its own folder.
    static const std::array<const char*, 6> tops = {"Pictures/Camera", "Music/Albums",   "Documents/Work",
                                                    "Downloads",       "Videos/Holiday", "Backup/Old laptop"};
    static const std::array<const char*, 6> names = {
        "IMG_%06u.JPG",   "%02u - Track %u.mp3", "Copy of report %u.docx",
        "setup (%u).zip", "clip_%u.mkv",         "scan %u.pdf"};
    const std::uint32_t kind = file % 6;
    char name[64];
    // The track names take the disc position first; the other names ignore the second number.
    std::snprintf(name, sizeof name, names[kind], kind == 1 ? file % 97 : file, file);
    // Forty consecutive file numbers share a folder number. File 7 becomes
    // "/home/user/Music/Albums/folder 0/07 - Track 7.mp3".
    return "/home/user/" + std::string(tops[kind]) + "/folder " + std::to_string(file / 40) + "/" + name;
}

} // namespace

ReplayPlan MakeReplayPlan(std::uint32_t files, std::uint32_t groups, std::uint64_t seed) {
    ReplayPlan plan;
    std::mt19937_64 random(seed);
    // The table holds files + 1 entries because slot 0 is the empty entry, with a name offset of
    // 0.
    plan.paths.reserve(files + 1);
    plan.paths.emplace_back();
    plan.nameAt.push_back(0);
    for (std::uint32_t file = 1; file <= files; ++file) {
        plan.paths.push_back(pathOf(file));
        plan.nameAt.push_back(static_cast<std::uint32_t>(plan.paths.back().rfind('/') + 1));
    }

    // Two files per group, the others spread at random; members scattered over the file table.
    std::vector<std::uint32_t> groupSize(groups, 2);
    // The files beyond two per group each go to a random group. With 10 files and 3 groups, 6 are
    // fixed and 4 are spread.
    for (std::uint32_t extra = 2 * groups; extra < files; ++extra)
        ++groupSize[random() % groups];
    std::vector<std::uint32_t> order(files);
    for (std::uint32_t k = 0; k < files; ++k)
        order[k] = k + 1;
    std::shuffle(order.begin(), order.end(), random);

    plan.sizes.assign(files + 1, 0);
    std::size_t next = 0;
    for (std::uint32_t group = 0; group < groups; ++group) {
        // Each group takes the next run of the shuffled order. Sorting the run makes members[0]
        // and members[1] the group's two lowest file numbers.
        std::vector<std::uint32_t> members(order.begin() + static_cast<std::ptrdiff_t>(next),
                                           order.begin() +
                                               static_cast<std::ptrdiff_t>(next + groupSize[group]));
        next += groupSize[group];
        std::sort(members.begin(), members.end());
        // All members of a group share one size from 1,000 to 50,000,999 bytes. Two groups can
        // draw the same size.
        const std::int64_t size = 1000 + static_cast<std::int64_t>(random() % 50'000'000);
        for (std::uint32_t member : members)
            plan.sizes[member] = size;
        plan.pairs.emplace_back(members[0], members[1]);
        for (std::size_t k = 2; k < members.size(); ++k) {
            // About one member in three joins through the second file instead of the first.
            const bool late = random() % 3 == 0;
            plan.pairs.emplace_back(late ? members[1] : members[0], members[k]);
        }
    }
    std::sort(plan.pairs.begin(), plan.pairs.end());
    return plan;
}

} // namespace listbench
