#include "results/RowOrder.h"
#include "results/PathIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// Random inserts and erases, checked against a plain vector after every step across block splits.
TEST(RowOrder, MatchesAPlainListThroughInsertsAndErases) {
    std::mt19937 random(12345);
    results::RowOrder order;
    std::vector<std::uint32_t> plain;
    std::uint32_t nextId = 0;
    for (int step = 0; step < 6000; ++step) {
        const bool erase = !plain.empty() && random() % 4 == 0;
        const std::size_t index = random() % (plain.size() + (erase ? 0 : 1));
        if (erase) {
            order.erase(index);
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            // Inserts cluster near the front, as joiners do above their group, so blocks split there.
            const std::size_t at = random() % 2 ? index : index / 16;
            // Half of the rows go in above a listed row, as a pass adds a file's partners to its group
            // one after another.
            if (at < plain.size() && random() % 2) {
                const std::uint32_t below = plain[at];
                for (auto partners = 1 + random() % 40; partners > 0; --partners) {
                    order.insertAbove(below, nextId);
                    plain.insert(std::find(plain.begin(), plain.end(), below), nextId++);
                }
            } else {
                order.insert(at, nextId);
                plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), nextId++);
            }
        }
        ASSERT_EQ(order.size(), plain.size());
        if (step % 97 != 0) continue;
        for (std::size_t k = 0; k < plain.size(); ++k) {
            ASSERT_EQ(order.at(k), plain[k]) << "step " << step;
            ASSERT_EQ(order.indexOf(plain[k]), k) << "step " << step;
        }
    }
    order.clear();
    EXPECT_EQ(order.size(), 0u);
    order.insert(0, 7);
    EXPECT_EQ(order.at(0), 7u);
}

// A list built by appending keeps its blocks full; rows later joining in the middle still land right.
TEST(RowOrder, AppendedListTakesJoinersAnywhere) {
    results::RowOrder order;
    std::vector<std::uint32_t> plain;
    std::uint32_t nextId = 0;
    for (; nextId < 2000; ++nextId) {
        order.insert(order.size(), nextId);
        plain.push_back(nextId);
    }
    for (std::size_t at : {0, 255, 256, 257, 1000, 1999}) {
        order.insertAbove(plain[at], nextId);
        plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(at), nextId++);
    }
    for (std::size_t k = 0; k < plain.size(); ++k) {
        ASSERT_EQ(order.at(k), plain[k]) << k;
        ASSERT_EQ(order.indexOf(plain[k]), k) << k;
    }
}

// A hash that puts ten paths on each value, so candidates of other paths must be told apart.
std::uint32_t coarseHash(const std::string& path) {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(path) % 100);
}

TEST(PathIndex, FindsEveryLiveIdOfAPathAcrossGrowthAndErasure) {
    results::PathIndex index;
    std::vector<std::string> paths;
    for (std::uint32_t id = 0; id < 3000; ++id) {
        paths.push_back("/folder/" + std::to_string(id % 1000) + ".txt");
        index.insert(coarseHash(paths.back()), id);
    }
    for (std::uint32_t id = 0; id < 3000; id += 2)
        index.erase(coarseHash(paths[id]), id);
    for (std::uint32_t id = 0; id < 1000; ++id) {
        std::vector<std::uint32_t> found;
        index.forEachCandidate(coarseHash(paths[id]), [&](std::uint32_t candidate) {
            if (paths[candidate] == paths[id]) found.push_back(candidate);
        });
        std::sort(found.begin(), found.end());
        std::vector<std::uint32_t> expected;
        for (std::uint32_t same = id; same < 3000; same += 1000)
            if (same % 2 == 1) expected.push_back(same);
        EXPECT_EQ(found, expected) << paths[id];
    }
}

} // namespace
