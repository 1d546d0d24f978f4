// Makes the benchmark's corpus: a folder tree of realistic files, or a list of realistic names.
#include "bench/CorpusTree.h"
#include "bench/DiskSink.h"
#include "bench/NameListSink.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// One fixed seed, so every run makes the same corpus.
constexpr std::uint64_t kSeed = 20240501;

const char kUsage[] = "usage: zembrel-corpus --tree DIR --files N\n"
                      "       zembrel-corpus --names N\n";

// Accepts only a whole, non-negative count with nothing after it. "0" is allowed and places no
// files.
std::optional<std::int64_t> count(const char* text) {
    std::int64_t value = 0;
    const char* end = text + std::strlen(text);
    const auto [last, error] = std::from_chars(text, end, value);
    if (error != std::errc() || last != end || value < 0) return std::nullopt;
    return value;
}

// A folder that does not exist yet, or an empty one, so every run makes the same tree.
bool prepareRoot(const std::string& root) {
    std::error_code error;
    // The error_code overloads keep these checks from throwing. An existing non-empty folder is
    // refused rather than mixed with a new tree.
    if (std::filesystem::exists(root, error) && !std::filesystem::is_empty(root, error)) {
        std::fprintf(stderr, "%s exists and is not empty\n", root.c_str());
        return false;
    }
    // Creates any missing parents; an existing empty folder is left as it is.
    std::filesystem::create_directories(root, error);
    if (error) std::fprintf(stderr, "cannot create %s: %s\n", root.c_str(), error.message().c_str());
    return !error;
}

int makeTree(const std::string& root, std::int64_t files) {
    if (!prepareRoot(root)) return 1;
    // Timing starts once the root is ready, so it covers only building.
    const auto start = std::chrono::steady_clock::now();
    bench::DiskSink sink(root);
    bench::CorpusTree tree(sink, kSeed);
    if (!tree.build(files)) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bench::CorpusSummary& summary = tree.summary();
    std::fprintf(stderr, "files: %lld\nhidden_files: %lld\nfolders: %lld\nbytes: %lld\nseconds: %.2f\n",
                 static_cast<long long>(summary.files), static_cast<long long>(summary.hiddenFiles),
                 static_cast<long long>(summary.folders), static_cast<long long>(summary.bytes), seconds);
    return 0;
}

int printNames(std::int64_t names) {
    // A 1 MiB full buffer lets names go out in large writes. The flush below empties it before the
    // vector is freed.
    std::vector<char> buffer(1 << 20);
    std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
    bench::NameListSink sink(stdout);
    bench::CorpusTree tree(sink, kSeed);
    const bool printed = tree.build(names);
    // A failed write may surface only at the flush, so both results decide the exit code.
    const bool flushed = std::fflush(stdout) == 0;
    return printed && flushed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // args leaves out the program name, so args[k] is argv[k + 1]: the folder is argv[2] and the
    // count is argv[4].
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "--tree" && args[2] == "--files") {
        const auto files = count(argv[4]);
        // A bad count falls through to the usage text and exit code 1.
        if (files) return makeTree(argv[2], *files);
    } else if (args.size() == 2 && args[0] == "--names") {
        const auto names = count(argv[2]);
        if (names) return printNames(*names);
    }
    std::fputs(kUsage, stderr);
    return 1;
}
