/*
 * Turns the benchmark's command line into ListBenchOptions, starting from the struct's defaults.
 * An unknown flag, a value flag with nothing after it, or values that cannot form a plan give
 * nullopt instead of options.
 */
#include "bench/listbench/ListBenchOptions.h"

#include <cstdlib>
#include <string_view>

namespace listbench {

const char* ListBenchUsage() {
    return "usage: zembrel-listbench [--rows N] [--groups N] [--pass-seconds S] [--yield-ms MS]\n"
           "                         [--per-row] [--hidden] [--select-all] [--list-only]\n";
}

std::optional<ListBenchOptions> ParseListBenchOptions(int argc, char** argv) {
    ListBenchOptions options;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        // A value flag given as the last argument skips its branch, reaches the final else and
        // rejects the whole command line.
        const bool hasValue = k + 1 < argc;
        if (arg == "--per-row") {
            options.perRow = true;
        } else if (arg == "--hidden") {
            options.hidden = true;
        } else if (arg == "--list-only") {
            options.listOnly = true;
        } else if (arg == "--select-all") {
            options.selectAll = true;
        } else if (arg == "--rows" && hasValue) {
            // Without an end pointer a value that is not a number reads as 0, which the check
            // after the loop then rejects.
            options.rows = static_cast<std::uint32_t>(std::strtoul(argv[++k], nullptr, 10));
        } else if (arg == "--groups" && hasValue) {
            options.groups = static_cast<std::uint32_t>(std::strtoul(argv[++k], nullptr, 10));
        } else if (arg == "--pass-seconds" && hasValue) {
            options.passSeconds = std::strtod(argv[++k], nullptr);
        } else if (arg == "--yield-ms" && hasValue) {
            options.yieldMs = std::strtod(argv[++k], nullptr);
        } else {
            return std::nullopt;
        }
    }
    // Every group needs two rows of its own. The defaults pass: 300,000 rows against 2 × 50,000
    // groups. Rows 100 with groups 60 fail, because 100 < 120. passSeconds is not checked.
    if (options.groups == 0 || options.rows < 2 * options.groups || options.yieldMs <= 0) return std::nullopt;
    return options;
}

} // namespace listbench
