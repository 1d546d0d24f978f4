/*
 * Checks that walking a packed list through PrunedLists gives, in order, the items a filter
 * accepted on every earlier walk. Once refused, an item stays dropped until reset, even when a
 * later filter would accept it. Dropped marks must survive keepTails cutting the leading items of
 * every list.
 */
#include "compare/PrunedLists.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

// Lists whose lengths put their ends inside, at and across the 64-item and 4096-item steps of the
// bits that say which items are still there.
const std::vector<std::size_t> kLengths{0, 1, 63, 64, 65, 3, 4095, 4097, 128, 9000, 2};

// Items are numbered consecutively across keys, 17518 in all for kLengths, so each item belongs to
// one list and every list rises; key 9 holds items 8516 to 17515.
compare::PackedLists listsOf(const std::vector<std::size_t>& lengths) {
    return compare::PackedLists(compare::Csr::build(lengths.size(), [&](auto&& add) {
        std::uint32_t item = 0;
        for (std::size_t key = 0; key < lengths.size(); ++key)
            for (std::size_t n = 0; n < lengths[key]; ++n)
                add(key, item++);
    }));
}

std::vector<std::uint32_t> itemsOf(const compare::PackedLists::List& list) {
    std::vector<std::uint32_t> items;
    for (std::size_t k = 0; k < list.size(); ++k)
        items.push_back(list[k]);
    return items;
}

std::vector<std::uint32_t> walk(compare::PrunedLists& pruned, const compare::PackedLists& lists,
                                std::size_t key, const std::set<std::uint32_t>& refused) {
    std::vector<std::uint32_t> seen;
    pruned.forEachKept(
        key, lists, [&](std::uint32_t item) { return !refused.contains(item); },
        [&](std::uint32_t item) { seen.push_back(item); });
    return seen;
}

TEST(PrunedLists, WalksTheItemsNeverRefusedInOrderUntilReset) {
    const compare::PackedLists lists = listsOf(kLengths);
    compare::PrunedLists pruned;
    pruned.reset(lists);
    std::mt19937 random(7);
    std::set<std::uint32_t> refused;
    for (int round = 0; round < 40; ++round) {
        // Refusals only grow, as they do during a pass; a dropped item must stay dropped.
        for (int n = 0; n < 300; ++n)
            refused.insert(static_cast<std::uint32_t>(random() % lists.size()));
        // Items 64 and 4095 lie on the 64- and 4096-item steps.
        if (round % 2 == 1) refused.insert(random() % 2 ? 64u : 4095u);
        for (std::size_t key = 0; key < lists.keys(); ++key) {
            std::vector<std::uint32_t> expected;
            for (const std::uint32_t item : itemsOf(lists.at(key)))
                if (!refused.contains(item)) expected.push_back(item);
            ASSERT_EQ(walk(pruned, lists, key, refused), expected) << "round " << round << ", list " << key;
        }
    }
    // A reset forgets every drop.
    pruned.reset(lists);
    for (std::size_t key = 0; key < lists.keys(); ++key) {
        EXPECT_EQ(walk(pruned, lists, key, {}), itemsOf(lists.at(key)));
    }
}

TEST(PrunedLists, ItemsRefusedOnceStayDroppedWhenAcceptedLater) {
    const compare::PackedLists lists = listsOf(kLengths);
    compare::PrunedLists pruned;
    pruned.reset(lists);
    const std::size_t key = 9; // 9000 items, across several 4096-item steps
    std::set<std::uint32_t> refused;
    for (const std::uint32_t item : itemsOf(lists.at(key)))
        if (item % 4096 != 17) refused.insert(item);
    const std::vector<std::uint32_t> survivors = walk(pruned, lists, key, refused);
    ASSERT_FALSE(survivors.empty());
    EXPECT_EQ(walk(pruned, lists, key, {}), survivors);
    // Drops in one list leave its neighbours whole.
    EXPECT_EQ(walk(pruned, lists, key - 1, {}).size(), kLengths[key - 1]);
    EXPECT_EQ(walk(pruned, lists, key + 1, {}).size(), kLengths[key + 1]);
}

TEST(PrunedLists, ForgettingTheLeadingItemsKeepsWhatWasDroppedAmongTheRest) {
    compare::PackedLists lists = listsOf(kLengths);
    // An untouched copy, since keepTails cuts lists itself.
    const compare::PackedLists original = listsOf(kLengths);
    compare::PrunedLists pruned;
    pruned.reset(lists);
    std::mt19937 random(11);
    std::set<std::uint32_t> refused;
    // Every list holds rising items, so the items below a cut lead each list, as entries whose files
    // all lie behind the pass lead lists ordered by last file.
    for (const std::uint32_t cut : {0u, 1u, 70u, 4200u, 8300u, 9000u, 17000u, 30000u}) {
        for (int n = 0; n < 500; ++n)
            refused.insert(static_cast<std::uint32_t>(random() % original.size()));
        // Walks record this round's refusals before the cut.
        for (std::size_t key = 0; key < lists.keys(); ++key)
            walk(pruned, lists, key, refused);
        // Cut 0 keeps every item and 30000 empties every list, being past the last item.
        pruned.keepTails(lists, [&](std::uint32_t item) { return item >= cut; });
        for (std::size_t key = 0; key < lists.keys(); ++key) {
            std::vector<std::uint32_t> tail;
            std::vector<std::uint32_t> expected;
            for (const std::uint32_t item : itemsOf(original.at(key)))
                if (item >= cut) {
                    tail.push_back(item);
                    if (!refused.contains(item)) expected.push_back(item);
                }
            ASSERT_EQ(itemsOf(lists.at(key)), tail) << "cut " << cut;
            ASSERT_EQ(walk(pruned, lists, key, {}), expected) << "cut " << cut << ", list " << key;
        }
    }
}

} // namespace
