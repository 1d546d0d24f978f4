#pragma once
#include "search/SearchHost.h"

namespace search {

// Hands the thread back to the window every so many units of work, and sleeps by the CPU slider.
class Throttle {
public:
    explicit Throttle(SearchHost& host) : host_(host) {}

    // One unit of work; every 64 * V calls it processes events and sleeps (V = the CPU slider).
    void ThrottleStep();

    // The sleep after a yield for a CPU-slider value, in milliseconds.
    static int sleepForCpu(int cpu);

    int counter() const { return counter_; }

private:
    SearchHost& host_;
    int counter_ = 0;
};

// The wait of a held search: handles events until a handler clears the pause.
void PauseWait(SearchHost& host, const RunFlags& flags);

// The yield point of every long loop: a throttle step, the pause wait, then the cancel test.
// True when the loop must stop.
bool YieldAndCheckCancel(Throttle& throttle, SearchHost& host, const RunFlags& flags);

} // namespace search
