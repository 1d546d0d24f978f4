#pragma once
#include "bench/YieldClock.h"
#include "search/SearchHost.h"

#include <chrono>

namespace bench {

// The window's part in a headless run: no events to handle, real sleeps, a fixed CPU slider. Every
// yield is timed, and the sample's yield is skipped within 4 ms of the last one, as the window does.
class BenchHost : public search::SearchHost {
public:
    BenchHost(int cpu, bool syntheticFiles) : cpu_(cpu), syntheticFiles_(syntheticFiles) {}

    void processEvents() override { clock_.yield(); }
    void waitForEvents() override { clock_.yield(); }
    void sampleYield() override;
    void sleepMs(int milliseconds) override;
    int cpuUsage() const override { return cpu_; }
    // A file of a synthetic table exists only in memory: it reads as one byte long, so it can always
    // match (the table's stored size, not this length, decides equal sizes).
    std::optional<std::int64_t> currentLength(std::string_view folder, std::string_view name,
                                              std::size_t rootLength) override;
    bool lengthsFromMemory() const override { return syntheticFiles_; }
    std::vector<std::string> driveList() override;
    // Prints the message text on standard error and remembers that it was shown.
    void showFormatMessage(const QString& title, const QString& text) override;

    bool formatMessageShown() const { return formatMessageShown_; }
    YieldClock& clock() { return clock_; }
    std::int64_t sleeps() const { return sleeps_; }
    double sleptSeconds() const { return std::chrono::duration<double>(slept_).count(); }

private:
    int cpu_;
    bool syntheticFiles_;
    bool formatMessageShown_ = false;
    YieldClock clock_;
    std::int64_t sleeps_ = 0;
    YieldClock::Clock::duration slept_{};
};

} // namespace bench
