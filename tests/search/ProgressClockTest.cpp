/*
 * Tests that FormatClock writes whole seconds as hours, minutes and seconds in two digits each
 * below sixty hours, and question marks otherwise. It also tests that EstimateSecondsLeft turns
 * elapsed seconds and progress out of 100 into seconds left, checking each estimate as a number
 * and as clock text.
 */
#include "search/ProgressClock.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(FormatClock, WritesTwoDigitFieldsBelowSixtyHours) {
    // Each field is tested at its rollover; 215999 is the last value that fits, and 216000 (sixty
    // hours), negatives and the int64 maximum all give the unknown text.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00:00"},
        {9, "00:00:09"},
        {59, "00:00:59"},
        {60, "00:01:00"},
        {3599, "00:59:59"},
        {3600, "01:00:00"},
        {36000, "10:00:00"},
        {215999, "59:59:59"},
        {216000, "??:??:??"},
        {-1, "??:??:??"},
        {std::numeric_limits<std::int64_t>::max(), "??:??:??"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(search::FormatClock(seconds), text) << seconds;
}

struct EstimateCase {
    int elapsed;
    float value;
    std::int64_t seconds;
    const char* clock;
};

class EstimateTable : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateTable, ScalesTheElapsedTimeByTheProgress) {
    const EstimateCase& c = GetParam();
    const auto left = search::EstimateSecondsLeft(c.elapsed, c.value, 100.0);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(*left, c.seconds);
    EXPECT_EQ(search::FormatClock(*left), c.clock);
}

// Every case fits elapsed × (100 − value) / value: 90 s at 30 gives 90 × 70 / 30 = 210, and 3600 s
// at 1 gives 356400, past the clock's range.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateTable,
    ::testing::Values(EstimateCase{90, 30.0f, 210, "00:03:30"}, EstimateCase{10, 0.5f, 1990, "00:33:10"},
                      // Halves round to the even neighbour: 4.5 and 13.5.
                      EstimateCase{8, 64.0f, 4, "00:00:04"}, EstimateCase{24, 64.0f, 14, "00:00:14"},
                      EstimateCase{5, 100.0f, 0, "00:00:00"}, EstimateCase{3600, 1.0f, 356400, "??:??:??"}));

// A progress of zero or below yields no estimate at all rather than a division by it.
TEST(EstimateSecondsLeft, NothingBeforeTheBarMoves) {
    EXPECT_FALSE(search::EstimateSecondsLeft(42, 0.0f, 100.0).has_value());
    EXPECT_FALSE(search::EstimateSecondsLeft(42, -1.0f, 100.0).has_value());
}

// The smallest positive float gives a huge quotient; an estimate still comes back, and only the
// clock shows it as unknown.
TEST(EstimateSecondsLeft, TooLargeForTheClockShowsUnknown) {
    const auto left =
        search::EstimateSecondsLeft(2000000000, std::numeric_limits<float>::denorm_min(), 100.0);
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(search::FormatClock(*left), "??:??:??");
}

} // namespace
