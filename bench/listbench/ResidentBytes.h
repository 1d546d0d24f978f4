#pragma once
#include <cstdint>
#include <fstream>
#include <unistd.h>

namespace listbench {

// The process's resident memory now.
inline std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace listbench
