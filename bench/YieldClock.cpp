#include "bench/YieldClock.h"

#include <algorithm>

namespace bench {

void YieldClock::start() {
    last_ = Clock::now();
    phaseMax_ = {};
}

void YieldClock::yield() {
    ++yields_;
    close(Clock::now());
}

void YieldClock::endPhase() {
    // No yield happens here, so the running gap goes on into the next phase.
    const Clock::duration gap = Clock::now() - last_;
    maxGap_ = std::max(maxGap_, gap);
    lastPhaseMax_ = std::max(phaseMax_, gap);
    phaseMax_ = {};
}

void YieldClock::close(Clock::time_point now) {
    const Clock::duration gap = now - last_;
    maxGap_ = std::max(maxGap_, gap);
    phaseMax_ = std::max(phaseMax_, gap);
    last_ = now;
}

} // namespace bench
