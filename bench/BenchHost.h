#pragma once
#include "search/SearchHost.h"

namespace bench {

// The window's part in a headless run: no events to handle, real sleeps, a fixed CPU slider.
class BenchHost : public search::SearchHost {
public:
    explicit BenchHost(int cpu) : cpu_(cpu) {}

    void processEvents() override {}
    void sleepMs(int milliseconds) override;
    int cpuUsage() const override { return cpu_; }
    std::vector<std::string> driveList() override;
    // Prints the message text on standard error and remembers that it was shown.
    void showFormatMessage(const QString& title, const QString& text) override;

    bool formatMessageShown() const { return formatMessageShown_; }

private:
    int cpu_;
    bool formatMessageShown_ = false;
};

} // namespace bench
