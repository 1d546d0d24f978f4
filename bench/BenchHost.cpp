#include "bench/BenchHost.h"

#include "platform/DriveList.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace bench {

void BenchHost::sleepMs(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::vector<std::string> BenchHost::driveList() {
    return platform::mountedVolumes();
}

void BenchHost::showFormatMessage(const QString&, const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    formatMessageShown_ = true;
}

} // namespace bench
