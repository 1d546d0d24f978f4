/*
 * Turns the benchmark's arguments into BenchOptions. Flags set fields, value options consume the
 * next argument, and the one bare argument becomes the search text. parseNumber bounds every
 * number. ParseBenchOptions returns nothing for any argument it cannot place, and the caller then
 * prints BenchUsage. When an option is repeated, the last value wins.
 */
#include "bench/BenchOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace bench {
namespace {

// A whole number within [low, high]; nothing when the text is not one.
std::optional<int> parseNumber(const char* text, int low, int high) {
    int value = 0;
    const char* end = text + std::strlen(text);
    // from_chars accepts no leading '+' or spaces, and last != end rejects trailing text: "50"
    // passes, while "50%", "" and an out-of-range number do not.
    const auto [last, error] = std::from_chars(text, end, value);
    if (error != std::errc() || last != end || value < low || value > high) return std::nullopt;
    return value;
}

} // namespace

const char* BenchUsage() {
    return "usage: zembrel-bench [--baseline] [--subfolders] [--names T] [--sizes M] [--content] [--cpu V] "
           "[--dump] SEARCHTEXT\n"
           "       zembrel-bench --synthetic NAMES_FILE [--names T] [--sizes M] [--content] [--cpu V] "
           "[--dump]\n";
}

std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv) {
    BenchOptions options;
    bool haveText = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        const bool takesValue = argument == "--names" || argument == "--sizes" || argument == "--cpu" ||
                                argument == "--synthetic";
        // Checked before the value is read, so argv[++k] never goes past the arguments; "--cpu"
        // given as the last argument fails.
        if (takesValue && k + 1 >= argc) return std::nullopt;
        if (argument == "--subfolders") {
            options.subfolders = true;
        } else if (argument == "--content") {
            options.criteria.content = true;
        } else if (argument == "--dump") {
            options.dump = true;
        } else if (argument == "--baseline") {
            options.baseline = true;
        } else if (argument == "--synthetic") {
            options.syntheticNames = std::string(argv[++k]);
        } else if (argument == "--names") {
            // The ranges are 0 to 100 for --names, 0 to 1000 for --sizes and 0 to 100 for --cpu; a
            // value outside its range rejects the whole line.
            const auto value = parseNumber(argv[++k], 0, 100);
            if (!value) return std::nullopt;
            options.criteria.names = true;
            options.criteria.nameThreshold = *value;
        } else if (argument == "--sizes") {
            const auto value = parseNumber(argv[++k], 0, 1000);
            if (!value) return std::nullopt;
            options.criteria.sizes = true;
            options.criteria.sizeMb = *value;
        } else if (argument == "--cpu") {
            const auto value = parseNumber(argv[++k], 0, 100);
            if (!value) return std::nullopt;
            options.cpu = *value;
        } else if (!haveText && !argument.starts_with("--")) {
            options.searchText = std::string(argument);
            haveText = true;
        } else {
            return std::nullopt;
        }
    }
    // A synthetic table has no folders to walk.
    const bool synthetic = options.syntheticNames.has_value();
    // Exactly one of search text and names file must be given. With a names file, --baseline and
    // --subfolders are rejected as well.
    if (haveText == synthetic || (synthetic && (options.baseline || options.subfolders))) return std::nullopt;
    return options;
}

} // namespace bench
