#pragma once
#include "compare/Criteria.h"

#include <optional>
#include <string>

namespace bench {

// What the command line asks for.
struct BenchOptions {
    bool subfolders = false;
    compare::Criteria criteria;
    int cpu = 100;
    bool dump = false;
    // Runs the bare walk over the same folders before collecting.
    bool baseline = false;
    std::string searchText;
    // Builds the file table from this names file instead of walking folders.
    std::optional<std::string> syntheticNames;
};

// Reads the arguments; nothing when they do not form a valid command line.
std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv);

const char* BenchUsage();

} // namespace bench
