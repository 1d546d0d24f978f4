#pragma once
#include "search/SearchContext.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

namespace search {

// Nanoseconds on the steady clock.
inline std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Takes a loop's throttle steps by the time it worked rather than one per unit, so that at full speed
// the slider buys the same share of sleep whether the units of work are quick or slow. Below full
// speed a unit owes at most one step, as in a loop that steps once per unit.
class TimedSteps {
public:
    using Clock = std::function<std::int64_t()>;

    // Work between two throttle steps: at 100 % CPU the throttle yields after about 45 ms of work, so
    // its 1 ms sleep stays near 2.5 % of the run.
    static constexpr std::int64_t kStepNs = 7000;

    explicit TimedSteps(SearchContext& context, Clock clock = SteadyNs)
        : context_(context), clock_(std::move(clock)), lastNs_(clock_()) {}

    // Counts work from now on; what came before owes no steps.
    void restart() { lastNs_ = clock_(); }

    // The yield point of a loop: one throttle step for every slice worked since the last, each
    // followed by the pause wait and the cancel test; then the pause wait, since a pause set at the
    // sample's yield holds the loop here. True when the loop must stop.
    bool yieldAndCheckCancel() {
        // A cancelled loop only unwinds: sleeping on its way out would delay the end of the run.
        if (context_.flags.cancelled) return true;
        const std::int64_t worked = clock_() - lastNs_;
        // Most yield points owe no step and find no pause.
        if (worked < kStepNs && !context_.flags.paused) return false;
        // Below full speed a unit of work owes one step at most, so a slow setting never sleeps more
        // often than one step per unit gives; the slices beyond it are let go.
        const bool capped = context_.host.cpuUsage() < 100;
        const std::int64_t owed = capped ? std::min<std::int64_t>(worked / kStepNs, 1) : worked / kStepNs;
        bool stop = false;
        for (std::int64_t step = owed; step > 0 && !stop; --step)
            stop = context_.yieldAndCheckCancel();
        if (!stop) {
            PauseWait(context_.host, context_.flags);
            stop = context_.flags.cancelled;
        }
        // The window's turns, the sleeps and the pause are no work: only the unpaid part carries over.
        lastNs_ = clock_() - (capped ? 0 : worked % kStepNs);
        return stop;
    }

    // The content sample's yield; the time the window takes there owes no steps.
    void sampleYield() {
        const std::int64_t start = clock_();
        context_.host.sampleYield();
        lastNs_ += clock_() - start;
    }

private:
    SearchContext& context_;
    Clock clock_;
    std::int64_t lastNs_;
};

} // namespace search
