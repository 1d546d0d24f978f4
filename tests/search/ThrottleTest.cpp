/*
 * Tests that Throttle.ThrottleStep counts calls and, once the count passes 64 times the host's cpu
 * slider, yields once through the host, sleeps by the slider's band and restarts its count at 1.
 * It also tests that PauseWait keeps handling host events while the run is paused. FakeHost
 * records each yield and each sleep length.
 */
#include "search/Throttle.h"

#include "support/FakeHost.h"

#include <gtest/gtest.h>

namespace {

struct SleepCase {
    int cpu;
    int sleepMs;
};

class ThrottleSleepTable : public ::testing::TestWithParam<SleepCase> {};

// At a fixed slider value V the first yield comes at call 64 * V + 1 and sleeps by the table.
TEST_P(ThrottleSleepTable, YieldsOnceAfterSixtyFourTimesTheSliderAndSleepsByTable) {
    FakeHost host;
    host.cpu = GetParam().cpu;
    search::Throttle throttle(host);
    // For V = 50, 3200 calls pass quietly and call 3201 yields and sleeps 32 ms.
    for (int call = 0; call < 64 * host.cpu; ++call)
        throttle.ThrottleStep();
    EXPECT_EQ(host.yields, 0);
    throttle.ThrottleStep();
    EXPECT_EQ(host.yields, 1);
    ASSERT_EQ(host.sleeps.size(), 1u);
    EXPECT_EQ(host.sleeps[0], GetParam().sleepMs);
    EXPECT_EQ(throttle.counter(), 1);
}

// Sleeps double for each ten points below 95, from 1 ms down to 128 ms at 30–34; after that, bands
// of five give 256 ms at 25–29 and 512 ms from 24 to 1.
INSTANTIATE_TEST_SUITE_P(Bands, ThrottleSleepTable,
                         ::testing::Values(SleepCase{100, 1}, SleepCase{95, 1}, SleepCase{94, 2},
                                           SleepCase{85, 2}, SleepCase{84, 4}, SleepCase{75, 4},
                                           SleepCase{74, 8}, SleepCase{65, 8}, SleepCase{64, 16},
                                           SleepCase{55, 16}, SleepCase{54, 32}, SleepCase{45, 32},
                                           SleepCase{44, 64}, SleepCase{35, 64}, SleepCase{34, 128},
                                           SleepCase{30, 128}, SleepCase{29, 256}, SleepCase{25, 256},
                                           SleepCase{24, 512}, SleepCase{1, 512}));

// With the slider at 0 the limit is zero, so every call yields with the longest sleep.
TEST(Throttle, AtZeroEveryCallYieldsAndSleepsHalfASecond) {
    FakeHost host;
    host.cpu = 0;
    search::Throttle throttle(host);
    for (int call = 0; call < 3; ++call)
        throttle.ThrottleStep();
    EXPECT_EQ(host.yields, 3);
    EXPECT_EQ(host.sleeps, (std::vector<int>{512, 512, 512}));
}

// The host's starting slider lets 6400 calls pass, so the yield comes at call 6401 and the count
// then reaches 1001. At slider 10 the limit of 640 is already passed, so the very next call
// yields.
TEST(Throttle, CounterCarriesOverAndALoweredSliderYieldsAtTheNextCall) {
    FakeHost host;
    search::Throttle throttle(host);
    for (int call = 0; call < 6401 + 1000; ++call)
        throttle.ThrottleStep();
    EXPECT_EQ(host.yields, 1);
    EXPECT_EQ(throttle.counter(), 1001);
    host.cpu = 10; // 640 calls per yield, already passed
    throttle.ThrottleStep();
    EXPECT_EQ(host.yields, 2);
    EXPECT_EQ(host.sleeps.back(), 512);
}

// The handler clears the pause on the fifth yield; waiting only handles events and never sleeps.
TEST(PauseWait, HandlesEventsUntilAHandlerClearsThePause) {
    FakeHost host;
    search::RunFlags flags;
    flags.paused = true;
    host.onYield = [&](int yields) {
        if (yields == 5) flags.paused = false;
    };
    search::PauseWait(host, flags);
    EXPECT_EQ(host.yields, 5);
    EXPECT_TRUE(host.sleeps.empty());
}

} // namespace
