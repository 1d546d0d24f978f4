#pragma once
#include <optional>
#include <string>

namespace platform {

// Backs the heap with large pages where the system offers them only on request, as most do. The
// comparison reads tables of tens of megabytes at random, and with small pages most of those reads
// also miss the processor's cache of address translations: large pages make a name pass on a
// million files about a fifth faster.
//
// glibc takes that request from its tunables, which it reads once, when a program starts: so the
// first start adds the tunable and starts the program again in place, with the same arguments. The
// second start puts the environment back as it was, so that programs it opens do not inherit the
// tunable. Call it first thing in main; where the restart fails, the program goes on as started.
void StartWithLargePages(char** argv);

// The tunables to restart with, given those set now (null when unset), or nothing when the restart
// is not needed: the user chose for large pages already, either way.
std::optional<std::string> TunablesWithLargePages(const char* current);

} // namespace platform
