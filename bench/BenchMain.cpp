// Runs the collector and the comparison pass of a search headless and reports what they cost.
#include "bench/BenchHost.h"
#include "bench/BenchOptions.h"
#include "bench/BenchView.h"
#include "compare/CompareFiles.h"
#include "results/ResultsModel.h"
#include "search/SearchPathList.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One line per row in list order: color, path, then the four column texts, tab-separated.
void dumpRows(const results::ResultsModel& list) {
    for (std::int64_t position = 1; position <= list.count(); ++position) {
        const bool brown = list.rowColor(position) == results::GroupColor::Brown;
        const std::string& path = list.row(position).path;
        std::fputs(brown ? "brown\t" : "grey\t", stdout);
        std::fwrite(path.data(), 1, path.size(), stdout);
        const QStringList texts = list.rowTexts(position);
        for (qsizetype column = 1; column < texts.size(); ++column)
            std::printf("\t%s", texts[column].toUtf8().constData());
        std::fputc('\n', stdout);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::optional<bench::BenchOptions> options = bench::ParseBenchOptions(argc, argv);
    if (!options) {
        std::fputs(bench::BenchUsage(), stderr);
        return 1;
    }

    bench::BenchHost host(options->cpu);
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::FileTable table;
    search::SearchContext context{host, flags, throttle, table};
    results::ResultsModel list;
    bench::BenchView view;

    const auto collectStart = std::chrono::steady_clock::now();
    search::FileCollector collector(context, options->subfolders);
    search::CollectFiles(options->searchText, context, collector);
    const double collectSeconds = secondsSince(collectStart);

    const auto compareStart = std::chrono::steady_clock::now();
    compare::CompareFiles(context, options->criteria, list, view);
    const double compareSeconds = secondsSince(compareStart);

    if (options->dump) dumpRows(list);
    std::fflush(stdout);
    std::fprintf(stderr, "files: %lld\nrows: %lld\ncollect_s: %.3f\ncompare_s: %.3f\npeak_rss_mb: %.1f\n",
                 static_cast<long long>(table.count()), static_cast<long long>(list.count()), collectSeconds,
                 compareSeconds, peakResidentMb());
    return host.formatMessageShown() ? 2 : 0;
}
