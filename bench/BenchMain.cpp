// Runs the collector and the comparison pass of a search headless and reports what they cost.
#include "bench/BareWalk.h"
#include "bench/BenchHost.h"
#include "bench/BenchOptions.h"
#include "bench/BenchView.h"
#include "bench/MemoryUsage.h"
#include "bench/SyntheticTable.h"
#include "compare/CompareFiles.h"
#include "platform/LargePages.h"
#include "results/ResultsModel.h"
#include "search/SearchPathList.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Wall time in seconds on the monotonic clock, so changes to the system clock do not skew it.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// User and system time of the process so far: what a busy shared machine does not add to.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Converts a timeval to seconds: tv_sec 2 and tv_usec 500000 give 2.5.
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is taken as kilobytes, as Linux reports it, so dividing by 1024 gives MiB. It is
    // the process's peak since start, not the peak of one phase.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double perFile(std::int64_t bytes, std::int64_t files) {
    // A negative byte count counts as 0 and no files gives 0.0; for example, 3000 bytes over 4
    // files gives 750.0.
    return files > 0 ? static_cast<double>(std::max<std::int64_t>(bytes, 0)) / static_cast<double>(files)
                     : 0.0;
}

// One line per row in list order: color, path, then the four column texts, tab-separated.
void dumpRows(const results::ResultsModel& list) {
    // Positions run from 1 through count() inclusive.
    for (std::int64_t position = 1; position <= list.count(); ++position) {
        const bool brown = list.rowColor(position) == results::GroupColor::Brown;
        const std::string& path = list.row(position).path;
        std::fputs(brown ? "brown\t" : "grey\t", stdout);
        // Writes the path's bytes exactly as stored, with no text conversion.
        std::fwrite(path.data(), 1, path.size(), stdout);
        const QStringList texts = list.rowTexts(position);
        // Column texts from index 1 on follow the path; index 0 is not printed.
        for (qsizetype column = 1; column < texts.size(); ++column)
            std::printf("\t%s", texts[column].toUtf8().constData());
        std::fputc('\n', stdout);
    }
}

// Times the bare walk of the same folders, so both figures come from one run with a warm cache.
void runBaseline(const bench::BenchOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    const bench::BareWalkResult walk = bench::BareWalk(options.searchText, options.subfolders);
    std::fprintf(stderr, "bare_walk_s: %.3f\nbare_walk_cpu_s: %.3f\nbare_walk_files: %lld\n",
                 secondsSince(start), cpuSeconds() - cpuStart, static_cast<long long>(walk.files));
}

} // namespace

int main(int argc, char** argv) {
    // Measured as the program runs.
    platform::StartWithLargePages(argv);
    QCoreApplication app(argc, argv);
    // A bad command line prints the usage on standard error and exits with 1.
    const std::optional<bench::BenchOptions> options = bench::ParseBenchOptions(argc, argv);
    if (!options) {
        std::fputs(bench::BenchUsage(), stderr);
        return 1;
    }

    // A names file makes the host report lengths from memory rather than from disk.
    bench::BenchHost host(options->cpu, options->syntheticNames.has_value());
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::FileTable table;
    search::SearchContext context{host, flags, throttle, table};
    results::ResultsModel list;
    bench::BenchView view;

    // Running first puts any memory the walk keeps into idleBytes, which is read next, rather than
    // into the table's figure.
    if (options->baseline) runBaseline(*options);

    // Resident memory before the table is filled; the later memory figures subtract it.
    const std::int64_t idleBytes = bench::ReadMemoryUsage().resident;
    const auto collectStart = std::chrono::steady_clock::now();
    const double collectCpuStart = cpuSeconds();
    if (options->syntheticNames) {
        // Filling a synthetic table stands for no work of the window, so its yields are not timed.
        if (!bench::SyntheticTable(table).fill(*options->syntheticNames)) {
            std::fprintf(stderr, "cannot read %s\n", options->syntheticNames->c_str());
            return 1;
        }
        host.clock().start();
    } else {
        // The clock starts before collecting, so every yield of the collector falls in the collect
        // phase.
        host.clock().start();
        search::FileCollector collector(context, options->subfolders);
        search::CollectFiles(options->searchText, context, collector);
    }
    const double collectSeconds = secondsSince(collectStart);
    const double collectCpuSeconds = cpuSeconds() - collectCpuStart;
    // Closes the collect phase. phaseMaxGapMs read right after gives its largest gap, and the
    // second endPhase after comparing gives the compare phase's.
    host.clock().endPhase();
    const double collectGapMs = host.clock().phaseMaxGapMs();
    // Sleep time keeps adding up, so this snapshot separates collect sleep from the total printed
    // at the end.
    const double collectSleptSeconds = host.sleptSeconds();
    // Growth of resident memory over idle, which is the cost of the filled table.
    const std::int64_t tableBytes = bench::ReadMemoryUsage().resident - idleBytes;

    const auto compareStart = std::chrono::steady_clock::now();
    const double compareCpuStart = cpuSeconds();
    // As in the window: the list tells views of new rows at publish(), never one row at a time.
    list.beginBatch();
    compare::CompareFiles(context, options->criteria, list, view);
    list.endBatch();
    const double compareSeconds = secondsSince(compareStart);
    const double compareCpuSeconds = cpuSeconds() - compareCpuStart;
    host.clock().endPhase();
    // Its peak, less idleBytes, gives bytes_per_file.
    const bench::MemoryUsage finalMemory = bench::ReadMemoryUsage();

    if (options->dump) dumpRows(list);
    std::fflush(stdout);
    // Counts the table's entries, not the rows listed.
    const std::int64_t files = table.count();
    std::fprintf(stderr, "files: %lld\nrows: %lld\ncollect_s: %.3f\ncompare_s: %.3f\npeak_rss_mb: %.1f\n",
                 static_cast<long long>(files), static_cast<long long>(list.count()), collectSeconds,
                 compareSeconds, peakResidentMb());
    // The three per-file figures are the peak over idle, resident growth while collecting, and
    // what the table reports holding.
    std::fprintf(stderr,
                 "collect_cpu_s: %.3f\ncompare_cpu_s: %.3f\nbytes_per_file: %.1f\ntable_bytes_per_file: "
                 "%.1f\ntable_held_bytes_per_file: %.1f\n"
                 "max_gap_ms: %.1f\nmax_gap_collect_ms: %.1f\nmax_gap_compare_ms: %.1f\nyields: %lld\n"
                 "sleeps: %lld\nsleep_s: %.3f\nsleep_collect_s: %.3f\n",
                 collectCpuSeconds, compareCpuSeconds, perFile(finalMemory.peak - idleBytes, files),
                 perFile(tableBytes, files), perFile(static_cast<std::int64_t>(table.memoryBytes()), files),
                 host.clock().maxGapMs(), collectGapMs, host.clock().phaseMaxGapMs(),
                 static_cast<long long>(host.clock().yields()), static_cast<long long>(host.sleeps()),
                 host.sleptSeconds(), collectSleptSeconds);
    // Exits with 2 when a format message was printed, so a script can tell that apart from
    // success.
    return host.formatMessageShown() ? 2 : 0;
}
