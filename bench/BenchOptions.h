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
    std::string searchText;
};

// Reads the arguments; nothing when they do not form a valid command line.
std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv);

const char* BenchUsage();

} // namespace bench
