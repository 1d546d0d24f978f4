/*
 * Reads the resident and peak memory of this process from the VmRSS and VmHWM lines of Linux's
 * /proc/self/status, turning kB into bytes; both stay 0 when the file cannot be opened.
 */
#include "bench/MemoryUsage.h"

#include <cstdio>
#include <cstring>

namespace bench {

MemoryUsage ReadMemoryUsage() {
    MemoryUsage usage;
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return usage;
    char line[256];
    long long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmRSS: %lld kB", &kib) == 1) usage.resident = kib * 1024;
        if (std::sscanf(line, "VmHWM: %lld kB", &kib) == 1) usage.peak = kib * 1024;
    }
    std::fclose(status);
    return usage;
}

} // namespace bench
