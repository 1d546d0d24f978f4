/*
 * Checks results::PublishPacer, which decides whether newly added rows are due to be shown.
 * shown(start, end) records a showing and its cost, and due(rows, now) answers for a list of that
 * many rows.
 */
#include "results/PublishPacer.h"

#include <gtest/gtest.h>

namespace {

using results::PublishPacer;

// After a showing that took `cost` and ended at time 1000, whether rows are due at `now`.
struct PaceCase {
    const char* name;
    std::int64_t shownRows;
    std::int64_t cost;
    std::int64_t now;
    bool due;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, ShowsLongListsOnlyAfterEnoughWork) {
    PublishPacer pacer;
    pacer.shown(1000 - GetParam().cost, 1000);
    EXPECT_EQ(pacer.due(GetParam().shownRows, GetParam().now), GetParam().due);
}

constexpr std::int64_t kLong = PublishPacer::kAlwaysBelowRows;
constexpr std::int64_t kFactor = PublishPacer::kWorkPerShow;
constexpr std::int64_t kWait = PublishPacer::kLongestWaitNs;

// Short lists are always due. For a list of kLong rows after a showing costing 500, rows are due
// from 1000 + kFactor * 500 on. A showing costing kWait waits only kWait.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pacing,
    ::testing::Values(PaceCase{"ShortListAtOnce", kLong - 1, 500, 1001, true},
                      PaceCase{"LongListRightAfter", kLong, 500, 1001, false},
                      PaceCase{"LongListJustBefore", kLong, 500, 1000 + kFactor * 500 - 1, false},
                      PaceCase{"LongListAfterEnoughWork", kLong, 500, 1000 + kFactor * 500, true},
                      PaceCase{"FreeShowingAlwaysDue", 10 * kLong, 0, 1000, true},
                      PaceCase{"CostlyShowingWaitsHalfASecondAtMost", kLong, kWait, 1000 + kWait, true},
                      PaceCase{"CostlyShowingJustBeforeHalfASecond", kLong, kWait, 1000 + kWait - 1, false}),
    [](const ::testing::TestParamInfo<PaceCase>& param) { return std::string(param.param.name); });

// reset forgets the costly showing, so the first check of a new run is due even at time 0.
TEST(PacingStart, TheFirstShowingOfARunIsDue) {
    PublishPacer pacer;
    pacer.shown(0, 1'000'000);
    pacer.reset();
    EXPECT_TRUE(pacer.due(10 * kLong, 0));
}

} // namespace
