#include "results/FolderIds.h"
#include "results/NameArena.h"
#include "results/RowStore.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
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

TEST(NameArena, KeepsLentNamesWhereTheyLieForAsLongAsItHoldsThem) {
    results::NameArena arena;
    auto table = std::make_shared<std::string>("IMG_0001.JPGnotes.txta");
    arena.lend(table);
    const std::string_view buffer(*table);
    const std::uint64_t photo = arena.add(buffer.substr(0, 12));
    const std::uint64_t notes = arena.add(buffer.substr(12, 9));
    const std::uint64_t copied = arena.add("elsewhere.doc");
    // The table lets go of its buffer, as when a new search empties it: the rows still read theirs.
    const std::string* lent = table.get();
    table.reset();
    EXPECT_EQ(arena.at(photo), "IMG_0001.JPG");
    EXPECT_EQ(arena.at(photo).data(), lent->data());
    EXPECT_EQ(arena.at(notes), "notes.txt");
    EXPECT_EQ(arena.at(copied), "elsewhere.doc");

    // Another buffer is not taken while names of the first are in use: its names are copied.
    auto next = std::make_shared<std::string>("later.txt");
    arena.lend(next);
    const std::uint64_t later = arena.add(std::string_view(*next));
    EXPECT_NE(arena.at(later).data(), next->data());
    EXPECT_EQ(arena.at(later), "later.txt");
    EXPECT_EQ(arena.at(notes), "notes.txt");

    // Emptied, the arena gives the buffer back and takes the next one lent.
    arena.clear();
    EXPECT_EQ(next.use_count(), 1);
    arena.lend(next);
    EXPECT_EQ(arena.at(arena.add(std::string_view(*next))).data(), next->data());
}

// Sizes and percentages at the edges of the room a row keeps for them, and far past them.
TEST(RowStore, GivesBackEveryRowsValuesAsAdded) {
    const std::int64_t big = std::int64_t{1} << 48;
    const std::vector<results::RowValues> cases{
        {0, 0, false, false},         {1, 100, true, false},
        {big - 1, 254, false, true},  {big, 80, true, true},
        {big - 1, 255, true, false},  {INT64_MAX, 100, false, false},
        {-1, 50, false, true},        {4096, -1, true, true},
        {7, INT32_MAX, false, false}, {12'345'678'901, 99, true, true}};
    results::RowStore store;
    for (std::size_t k = 0; k < cases.size(); ++k)
        store.add(results::PathParts{"/d/", "f" + std::to_string(k)}, cases[k],
                  k % 2 ? results::GroupColor::Brown : results::GroupColor::DarkGrey, 0);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const results::RowValues values = store.values(static_cast<std::uint32_t>(k));
        EXPECT_EQ(values.size, cases[k].size) << k;
        EXPECT_EQ(values.namePercent, cases[k].namePercent) << k;
        EXPECT_EQ(values.sizeMatch, cases[k].sizeMatch) << k;
        EXPECT_EQ(values.contentMatch, cases[k].contentMatch) << k;
        EXPECT_EQ(store.color(static_cast<std::uint32_t>(k)),
                  k % 2 ? results::GroupColor::Brown : results::GroupColor::DarkGrey)
            << k;
    }
    store.clear();
    store.add(results::PathParts{"/d/", "again"}, cases[3], results::GroupColor::DarkGrey, 0);
    EXPECT_EQ(store.values(0).size, big);
}

// Tells which names it was given, and in which order.
int lengthsOf(std::string_view first, std::string_view second) {
    return static_cast<int>(first.size() * 1000 + second.size());
}

// Rows that work their percentage out later stand among rows that were given theirs, over several
// chunks of rows, one of them with a size too large for the room a row keeps.
TEST(RowStore, WorksALaterPercentageOutFromItsPairsNamesInOrder) {
    results::RowStore store;
    std::vector<int> expected;
    for (int k = 0; k < 10'000; ++k) {
        results::RowValues values{k == 7777 ? std::int64_t{1} << 50 : k, k % 100, k % 2 == 0, false};
        const std::string first(static_cast<std::size_t>(k % 7), 'a');
        const std::string second(static_cast<std::size_t>(k % 11 + 20), 'b');
        if (k % 3 != 0) {
            values.later = results::PercentLater{first, second, &lengthsOf};
            expected.push_back(lengthsOf(first, second));
        } else {
            expected.push_back(k % 100);
        }
        store.add(results::PathParts{"/d/", "f" + std::to_string(k)}, values, results::GroupColor::Brown, 0);
    }
    for (std::uint32_t id = 0; id < expected.size(); ++id)
        ASSERT_EQ(store.values(id).namePercent, expected[id]) << id;
    EXPECT_EQ(store.values(7777).size, std::int64_t{1} << 50);

    store.clear();
    store.add(results::PathParts{"/d/", "again"}, results::RowValues{5, 42, false, false},
              results::GroupColor::DarkGrey, 0);
    EXPECT_EQ(store.values(0).namePercent, 42);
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
