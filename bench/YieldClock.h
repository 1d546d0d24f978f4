#pragma once
#include <chrono>
#include <cstdint>

namespace bench {

// Times the stretches between two yields of the host: the longest is how long a window would go
// without handling an event. The start and the end of the measured work count as yield points.
class YieldClock {
public:
    using Clock = std::chrono::steady_clock;

    // Starts measuring; this moment counts as a yield point.
    void start();
    // A yield of the host.
    void yield();
    // Ends a phase without a yield: the gap running now counts for this phase and the next.
    void endPhase();

    std::int64_t yields() const { return yields_; }
    double maxGapMs() const { return toMs(maxGap_); }
    // The longest gap of the phase that endPhase last closed.
    double phaseMaxGapMs() const { return toMs(lastPhaseMax_); }
    Clock::duration sinceYield() const { return Clock::now() - last_; }

private:
    void close(Clock::time_point now);
    static double toMs(Clock::duration gap) { return std::chrono::duration<double, std::milli>(gap).count(); }

    Clock::time_point last_ = Clock::now();
    Clock::duration maxGap_{};
    Clock::duration phaseMax_{};
    Clock::duration lastPhaseMax_{};
    std::int64_t yields_ = 0;
};

} // namespace bench
