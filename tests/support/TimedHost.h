#pragma once
#include "support/FakeHost.h"

#include <algorithm>
#include <chrono>

// A host that notes when the window last had its turn and the longest time between two turns.
struct TimedHost : FakeHost {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    Clock::duration longest{};
    void processEvents() override {
        const auto now = Clock::now();
        longest = std::max(longest, now - last);
        last = now;
        FakeHost::processEvents();
    }
    // Cancels the run at its first yield once `after` has passed from now, as a user who gives up.
    void cancelAfter(search::RunFlags& flags, Clock::duration after) {
        onYield = [&flags, at = Clock::now() + after](int) {
            if (Clock::now() > at) flags.cancelled = true;
        };
    }
};
