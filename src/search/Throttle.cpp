/*
 * Counts units of work, yields and sleeps by the CPU slider, and pairs this with the pause wait to
 * form the loops' cancel test.
 */
#include "search/Throttle.h"

namespace search {

int Throttle::sleepForCpu(int cpu) {
    if (cpu >= 95) return 1;
    // At cpu 94 this is 1 << 1, a 2 ms sleep; at cpu 35, (59 / 10) + 1 = 6 gives 64 ms; from 95 up
    // the sleep is 1 ms.
    if (cpu >= 35) return 1 << ((94 - cpu) / 10 + 1);
    if (cpu >= 30) return 128;
    if (cpu >= 25) return 256;
    return 512;
}

void Throttle::ThrottleStep() {
    ++counter_;
    if (counter_ <= host_.cpuUsage() * 64) return;
    counter_ = 1;
    host_.processEvents();
    host_.sleepMs(sleepForCpu(host_.cpuUsage()));
}

void PauseWait(SearchHost& host, const RunFlags& flags) {
    while (flags.paused)
        host.waitForEvents();
}

bool YieldAndCheckCancel(Throttle& throttle, SearchHost& host, const RunFlags& flags) {
    throttle.ThrottleStep();
    PauseWait(host, flags);
    return flags.cancelled;
}

} // namespace search
