#include "results/FolderIds.h"
#include "results/NameArena.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Names around the lengths where the stored length takes another byte, and one larger than a block.
TEST(NameArena, GivesBackEveryNameByteForByte) {
    results::NameArena arena;
    std::vector<std::string> names;
    std::vector<std::uint64_t> refs;
    for (std::size_t length : {0, 1, 127, 128, 129, 16383, 16384, 300'000, 5}) {
        std::string name(length, 'a');
        for (std::size_t k = 0; k < length; ++k)
            name[k] = static_cast<char>(k * 7 + length);
        names.push_back(name);
        refs.push_back(arena.add(name));
    }
    // Enough short names to fill several blocks.
    for (int k = 0; k < 50'000; ++k) {
        names.push_back("file " + std::to_string(k) + ".txt");
        refs.push_back(arena.add(names.back()));
    }
    for (std::size_t k = 0; k < names.size(); ++k)
        ASSERT_EQ(arena.at(refs[k]), names[k]) << k;
}

TEST(FolderIds, KeepsEachFolderOnceAcrossGrowth) {
    results::FolderIds folders;
    EXPECT_EQ(folders.find("/a/"), results::FolderIds::kNone);
    std::vector<std::uint32_t> ids;
    for (int k = 0; k < 5000; ++k)
        ids.push_back(folders.intern("/data/" + std::to_string(k) + "/"));
    for (int k = 0; k < 5000; ++k) {
        const std::string folder = "/data/" + std::to_string(k) + "/";
        ASSERT_EQ(folders.intern(folder), ids[static_cast<std::size_t>(k)]);
        ASSERT_EQ(folders.find(folder), ids[static_cast<std::size_t>(k)]);
        ASSERT_EQ(folders.at(ids[static_cast<std::size_t>(k)]), folder);
    }
    EXPECT_EQ(folders.find("/data/5000/"), results::FolderIds::kNone);
    EXPECT_EQ(folders.find("/Data/1/"), results::FolderIds::kNone);
    folders.clear();
    EXPECT_EQ(folders.find("/data/1/"), results::FolderIds::kNone);
}

} // namespace
