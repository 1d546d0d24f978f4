#include "platform/LargePages.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace platform {
namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kTunable = "glibc.malloc.hugetlb";
// Set only between the two starts: the tunables as they were before, possibly empty.
constexpr const char* kTunablesBefore = "ZEMBREL_TUNABLES_BEFORE";

// True when large pages come only to memory that asks for them, the setting glibc's tunable serves.
bool largePagesOnRequest() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(setting, line) && line.find("[madvise]") != std::string::npos;
}

void restoreTunables(const char* before) {
    if (*before != '\0')
        setenv(kTunables, before, 1);
    else
        unsetenv(kTunables);
    unsetenv(kTunablesBefore);
}

} // namespace

std::optional<std::string> TunablesWithLargePages(const char* current) {
    const std::string setting = std::string(kTunable) + "=1";
    if (current == nullptr || *current == '\0') return setting;
    if (std::strstr(current, kTunable) != nullptr) return std::nullopt;
    return std::string(current) + ":" + setting;
}

void StartWithLargePages(char** argv) {
#if defined(__linux__) && defined(__GLIBC__)
    if (const char* before = std::getenv(kTunablesBefore)) {
        // The copy of `before` outlives the change of the environment it points into.
        restoreTunables(std::string(before).c_str());
        return;
    }
    const char* current = std::getenv(kTunables);
    const std::optional<std::string> tunables = TunablesWithLargePages(current);
    if (!tunables || !largePagesOnRequest()) return;
    const std::string before = current ? current : "";
    setenv(kTunablesBefore, before.c_str(), 1);
    setenv(kTunables, tunables->c_str(), 1);
    execv("/proc/self/exe", argv);
    restoreTunables(before.c_str());
#else
    static_cast<void>(argv);
#endif
}

} // namespace platform
