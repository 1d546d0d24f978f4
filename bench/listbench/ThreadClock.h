#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>

namespace listbench {

// The main thread's processor time: time spent waiting while other programs run does not count.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static time_point now() {
        timespec reading{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &reading);
        return time_point(duration(std::int64_t{reading.tv_sec} * 1'000'000'000 + reading.tv_nsec));
    }
};

} // namespace listbench
