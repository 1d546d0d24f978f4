/*
 * Checks that ids packed into per-key lists read back unchanged whatever width the largest id
 * needs, that trimming the front of each list keeps the rest, and that pruned walks over packed
 * lists keep exactly the accepted ids. Lists are built from consecutive ids and packed through
 * Csr::build.
 */
#include "compare/PackedLists.h"
#include "compare/PrunedLists.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The lengths include empty lists and lists crossing 64 and 4096 items; 4405 ids follow firstId.
std::vector<std::vector<std::uint32_t>> listsFrom(std::uint32_t firstId) {
    std::vector<std::vector<std::uint32_t>> lists;
    std::uint32_t id = firstId;
    for (const std::size_t length : {0, 1, 2, 300, 0, 4097, 5}) {
        lists.emplace_back();
        for (std::size_t k = 0; k < length; ++k)
            lists.back().push_back(id++);
    }
    return lists;
}

compare::PackedLists pack(const std::vector<std::vector<std::uint32_t>>& lists) {
    return compare::PackedLists(compare::Csr::build(lists.size(), [&](auto&& add) {
        for (std::size_t key = 0; key < lists.size(); ++key)
            for (const std::uint32_t id : lists[key])
                add(key, id);
    }));
}

std::vector<std::uint32_t> read(const compare::PackedLists::List& list) {
    std::vector<std::uint32_t> ids;
    for (std::size_t k = 0; k < list.size(); ++k)
        ids.push_back(list[k]);
    return ids;
}

// Ids that fit three bytes, ids whose largest is the first to need a fourth, and ids far past it.
class PackedListsIds : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(PackedListsIds, GiveBackEveryListAndKeepTheirTailsWhenThinned) {
    std::vector<std::vector<std::uint32_t>> lists = listsFrom(GetParam());
    compare::PackedLists packed = pack(lists);
    ASSERT_EQ(packed.keys(), lists.size());
    for (std::size_t key = 0; key < lists.size(); ++key) {
        EXPECT_EQ(read(packed.at(key)), lists[key]) << key;
        for (std::size_t k = 0; k < lists[key].size(); ++k)
            ASSERT_EQ(packed.item(packed.begin(key) + k), lists[key][k]);
    }
    // Drops the first third of every list, as forgetting names behind the pass does.
    packed.keepTails([](std::size_t, const auto& list) { return list.size() / 3; });
    // keepTails dropped list.size() / 3 from each front, 100 of 300 and 1365 of 4097, and the
    // expected lists are cut alike.
    for (std::size_t key = 0; key < lists.size(); ++key) {
        lists[key].erase(lists[key].begin(),
                         lists[key].begin() + static_cast<std::ptrdiff_t>(lists[key].size() / 3));
        EXPECT_EQ(read(packed.at(key)), lists[key]) << key;
    }
}

// With (1 << 24) - 4404 the last id is exactly 1 << 24; with (1 << 24) - 4000 the last id is 404
// past it.
INSTANTIATE_TEST_SUITE_P(Widths, PackedListsIds,
                         ::testing::Values(0u, (1u << 24) - 4000u, (1u << 24) - 4404u, 0xFFFFF000u));

// Ids start 100 below 1 << 24, so lists straddle that width; the second round must repeat the
// first.
TEST(PackedLists, PruneAsTheListsTheyPack) {
    const auto lists = listsFrom((1u << 24) - 100u);
    compare::PackedLists packed = pack(lists);
    compare::PrunedLists pruned;
    pruned.reset(packed);
    const auto odd = [](std::uint32_t id) { return id % 2 == 1; };
    for (int round = 0; round < 2; ++round)
        for (std::size_t key = 0; key < lists.size(); ++key) {
            std::vector<std::uint32_t> kept;
            pruned.forEachKept(key, packed, odd, [&](std::uint32_t id) { kept.push_back(id); });
            std::vector<std::uint32_t> expected;
            for (const std::uint32_t id : lists[key])
                if (odd(id)) expected.push_back(id);
            EXPECT_EQ(kept, expected) << key;
        }
}

} // namespace
