#include "compare/NameIndex.h"
#include "search/FileTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Dated names and camera names, so that every kind of signature, pair lists included, is built; few
// enough that a build stopped at each of its pulses in turn stays quick.
search::FileTable namesOfEveryKind() {
    search::FileTable table;
    table.beginFolder("/virtual/");
    for (int k = 0; k < 30; ++k) {
        table.add("Meeting notes 2007-" + std::to_string(1 + k % 12) + "-" + std::to_string(1 + k % 28) +
                      ".odt",
                  1);
        table.add("IMG_" + std::to_string(1000 + k) + ".JPG", 1);
        table.add("Copy of report " + std::to_string(k % 7) + " final.doc", 1);
    }
    return table;
}

// A search may be cancelled while the index is built: at whichever pulse it is, the build stops and
// leaves nothing half made that the rest of the build reads.
TEST(NameIndex, StopsAtEveryPulseOfItsBuild) {
    const search::FileTable table = namesOfEveryKind();
    for (const auto signatures :
         {compare::NameIndex::Signatures::Cheaper, compare::NameIndex::Signatures::PairListsWherePossible}) {
        std::uint64_t pulses = 0;
        {
            const compare::NameIndex whole(table, 60, signatures, [&](std::uint64_t) {
                ++pulses;
                return false;
            });
            ASSERT_FALSE(whole.stopped());
        }
        for (std::uint64_t stopAt = 1; stopAt <= pulses; ++stopAt) {
            std::uint64_t calls = 0;
            const compare::NameIndex index(table, 60, signatures,
                                           [&](std::uint64_t) { return ++calls >= stopAt; });
            ASSERT_TRUE(index.stopped()) << "stopped at pulse " << stopAt << " of " << pulses;
            ASSERT_EQ(calls, stopAt) << "pulsed again once stopped";
        }
    }
}

} // namespace
