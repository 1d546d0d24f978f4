#pragma once
#include <cstdint>

namespace bench {

// The process's resident memory now and at its peak so far, in bytes; 0 when the system does not say.
struct MemoryUsage {
    std::int64_t resident = 0;
    std::int64_t peak = 0;
};

MemoryUsage ReadMemoryUsage();

} // namespace bench
