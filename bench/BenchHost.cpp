/*
 * Implements the headless host's timed hooks. sampleYield yields only once 4 ms have passed since
 * the clock's last yield, and sleepMs sleeps for real while adding the measured time and the
 * count. The rest report lengths, drives and messages.
 */
#include "bench/BenchHost.h"

#include "platform/DriveList.h"

#include <cstdio>
#include <thread>

namespace bench {
namespace {

// The window's own interval for the sample's yield.
constexpr auto kSampleYieldInterval = std::chrono::milliseconds(4);

} // namespace

void BenchHost::sampleYield() {
    if (clock_.sinceYield() >= kSampleYieldInterval) processEvents();
}

void BenchHost::sleepMs(int milliseconds) {
    const auto start = YieldClock::Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    slept_ += YieldClock::Clock::now() - start;
    ++sleeps_;
}

std::optional<std::int64_t> BenchHost::currentLength(std::string_view folder, std::string_view name,
                                                     std::size_t rootLength) {
    // Every synthetic file reports length 1 without touching the disk.
    if (syntheticFiles_) return 1;
    return SearchHost::currentLength(folder, name, rootLength);
}

std::vector<std::string> BenchHost::driveList() {
    return platform::mountedVolumes();
}

void BenchHost::showFormatMessage(const QString&, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    formatMessageShown_ = true;
}

} // namespace bench
