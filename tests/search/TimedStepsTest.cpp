#include "search/TimedSteps.h"

#include "support/FakeHost.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kSlice = search::TimedSteps::kStepNs;

// A window on a scripted clock: its turns and its sleeps take the time the test gives them.
struct ClockedHost : FakeHost {
    std::int64_t now = 0;
    std::int64_t turnNs = 0;

    void processEvents() override {
        now += turnNs;
        FakeHost::processEvents();
    }
    void sampleYield() override {
        now += turnNs;
        FakeHost::sampleYield();
    }
    void sleepMs(int milliseconds) override {
        now += milliseconds * std::int64_t{1'000'000};
        FakeHost::sleepMs(milliseconds);
    }
};

class Steps : public ::testing::Test {
protected:
    // Works for the given time, then reaches the loop's yield point.
    bool work(std::int64_t ns) {
        host.now += ns;
        return steps.yieldAndCheckCancel();
    }

    ClockedHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
    search::SearchContext context{host, flags, throttle, table};
    search::TimedSteps steps{context, [this] { return host.now; }};
};

struct WorkCase {
    int cpu;
    std::int64_t workNs; // before each yield point
    int calls;
    std::vector<int> sleeps;
};

class StepsByTimeWorked : public Steps, public ::testing::WithParamInterface<WorkCase> {};

// At full speed one step per slice worked however the work is cut up; below it one step per unit
// at most, so a slow unit never sleeps more often than one step per unit gives. The sleeps
// themselves owe nothing, so a low slider slows the loop and still lets it end.
TEST_P(StepsByTimeWorked, SleepsOncePerSixtyFourTimesTheSliderInStepsOwed) {
    host.cpu = GetParam().cpu;
    for (int call = 0; call < GetParam().calls; ++call)
        ASSERT_FALSE(work(GetParam().workNs));
    EXPECT_EQ(host.sleeps, GetParam().sleeps);
    EXPECT_EQ(host.yields, static_cast<int>(GetParam().sleeps.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Slider, StepsByTimeWorked,
    ::testing::Values(WorkCase{100, kSlice / 10, 64009, {}}, WorkCase{100, kSlice / 10, 64010, {1}},
                      WorkCase{100, 6401 * kSlice, 1, {1}}, WorkCase{50, 100 * kSlice, 3200, {}},
                      WorkCase{50, 100 * kSlice, 3201, {32}}, WorkCase{10, kSlice * 5 / 2, 1000, {512}},
                      WorkCase{0, kSlice / 2, 10, {512, 512, 512, 512, 512}}));

TEST_F(Steps, TheWindowsTurnsAndTheSleepsOweNoSteps) {
    host.cpu = 100; // a 1 ms sleep after every 6400 steps
    host.turnNs = 50'000'000;
    EXPECT_FALSE(work(6401 * kSlice));
    EXPECT_EQ(host.sleeps.size(), 1u);
    // Half a slice, the sample's long yield, the other half: one step, and no more.
    host.now += kSlice / 2;
    steps.sampleYield();
    host.now += kSlice / 2;
    EXPECT_FALSE(steps.yieldAndCheckCancel());
    EXPECT_FALSE(work(0));
    EXPECT_EQ(throttle.counter(), 2);
    EXPECT_EQ(host.sleeps.size(), 1u);
    EXPECT_EQ(host.sampleYields, 1);
}

TEST_F(Steps, APauseFromTheSamplesYieldHoldsTheNextYieldPointAndOwesNoSteps) {
    host.turnNs = 1'000'000'000;
    steps.sampleYield();
    flags.paused = true;
    host.onYield = [&](int yields) {
        if (yields == 3) flags.paused = false;
    };
    EXPECT_FALSE(work(kSlice / 2));
    EXPECT_EQ(host.yields, 3);
    EXPECT_FALSE(work(kSlice / 2));
    EXPECT_EQ(throttle.counter(), 1);
}

TEST_F(Steps, ACancelAtAStepsYieldStopsBeforeTheStepsStillOwed) {
    host.onYield = [&](int) { flags.cancelled = true; };
    EXPECT_TRUE(work(6405 * kSlice));
    EXPECT_EQ(host.sleeps, (std::vector<int>{1}));
    // The queued folders drained after a cancel take no steps, however long the draining.
    EXPECT_TRUE(work(6405 * kSlice));
    EXPECT_EQ(host.sleeps.size(), 1u);
}

} // namespace
