// Replays the rows of a large pass into the real window's results list, yielding to the window as
// the throttle does, and reports the time spent in the list and its view.
#include "bench/listbench/ListBenchOptions.h"
#include "bench/listbench/ListOnly.h"
#include "bench/listbench/ReplayPlan.h"
#include "bench/listbench/ResidentBytes.h"
#include "bench/listbench/ThreadClock.h"
#include "bench/listbench/WindowView.h"
#include "compare/GroupPlacer.h"
#include "compare/PassView.h"
#include "platform/LargePages.h"
#include "results/ResultsModel.h"
#include "results/RowSelection.h"
#include "window/RowPublisher.h"
#include "window/frmApp.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = listbench::ThreadClock;

template <class Duration> double secondsOf(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// The paths of the selected rows and of the current row.
std::vector<std::string> selectedPaths(const QTreeView& view, const results::ResultsModel& model) {
    std::vector<std::string> paths;
    // The flags are indexed by view row from 0, while model.row is called with that row plus one
    // here and below.
    const std::vector<bool> flags = results::SelectedRowFlags(*view.selectionModel());
    for (std::size_t k = 0; k < flags.size(); ++k)
        if (flags[k]) paths.push_back(model.row(static_cast<std::int64_t>(k) + 1).path);
    const QModelIndex current = view.currentIndex();
    paths.push_back(current.isValid() ? model.row(current.row() + 1).path : std::string("(none)"));
    return paths;
}

// Selects a few rows the way a user would while the pass runs: a block, a single row, a current row.
void selectSomeRows(QTreeView& view) {
    QAbstractItemModel& model = *view.model();
    const int rows = model.rowCount();
    // With 1000 rows this makes row 500 current and selects rows 250–259 and row 999, spanning
    // columns 0 to 4 as whole rows.
    view.setCurrentIndex(model.index(rows / 2, 0));
    QItemSelection selection(model.index(rows / 4, 0), model.index(rows / 4 + 9, 4));
    selection.select(model.index(rows - 1, 0), model.index(rows - 1, 4));
    view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// rows is time spent adding pairs, publish is time in showRows, and events is time in
// processEvents; the longest values are single yields.
struct Figures {
    Clock::duration rows{};
    Clock::duration publish{};
    Clock::duration events{};
    Clock::duration longestYield{};
    Clock::duration longestPublish{};
    int yields = 0;
};

} // namespace

int main(int argc, char** argv) {
    // Measured as the program runs.
    platform::StartWithLargePages(argv);
    // Without a set platform the window runs offscreen, so no display is needed. This must happen
    // before QApplication is built.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<listbench::ListBenchOptions> options = listbench::ParseListBenchOptions(argc, argv);
    if (!options) {
        std::fputs(listbench::ListBenchUsage(), stderr);
        return 1;
    }
    // The fixed seed makes the replayed rows identical on every run.
    const listbench::ReplayPlan plan = listbench::MakeReplayPlan(options->rows, options->groups, 20240607);
    if (options->listOnly) {
        listbench::ReplayIntoListOnly(plan);
        return 0;
    }

    // Settings go to a directory that QTemporaryDir removes on exit, so each run starts from
    // default settings.
    QTemporaryDir settings;
    frmApp window(settings.filePath(QStringLiteral("settings.qzt")));
    if (!options->hidden) window.show();
    QCoreApplication::processEvents();
    results::ResultsModel& model = window.resultsModel();
    QTreeView& view = *window.ListView1;
    listbench::WindowView shown(window, options->perRow);
    RowPublisher publisher(model, view);
    compare::GroupPlacer placer(model, shown);
    const compare::PairMatch match{80, true, true};

    const std::int64_t residentBefore = listbench::ResidentBytes();
    const auto wallStart = std::chrono::steady_clock::now();
    Figures figures;
    const auto yield = [&] {
        const auto start = Clock::now();
        shown.show(publisher.showRows(false));
        const auto published = Clock::now();
        QCoreApplication::processEvents();
        const auto end = Clock::now();
        figures.publish += published - start;
        figures.events += end - published;
        figures.longestYield = std::max(figures.longestYield, end - start);
        figures.longestPublish = std::max(figures.longestPublish, published - start);
        ++figures.yields;
    };

    // Simulated work per pair: for example, 10 s over 1,000,000 pairs is 10 µs, so 160 µs per read
    // of 16 pairs.
    const auto workPerPair = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options->passSeconds / static_cast<double>(plan.pairs.size())));
    const auto yieldEvery = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::milli>(options->yieldMs));
    std::vector<std::string> selectedAtStart;
    Clock::duration sinceYield{};
    Clock::duration sinceWork{};
    // The clock is read once per few pairs, so reading it costs nothing next to the rows.
    constexpr std::size_t kPairsPerRead = 16;
    auto chunkStart = Clock::now();
    if (!options->perRow) model.beginBatch();
    for (std::size_t k = 0; k < plan.pairs.size(); ++k) {
        const auto [first, second] = plan.pairs[k];
        placer.AddPairRows(listbench::PlannedFile(plan, first), listbench::PlannedFile(plan, second), match);
        if ((k + 1) % kPairsPerRead != 0) continue;
        const auto now = Clock::now();
        figures.rows += now - chunkStart;
        // The time to the next yield counts both the real cost of adding rows and the simulated
        // work of the pass.
        sinceYield += now - chunkStart + workPerPair * kPairsPerRead;
        sinceWork += workPerPair * kPairsPerRead;
        chunkStart = now;
        if (sinceYield < yieldEvery) continue;
        // The pass's own work takes its time on the wall clock too, which paces the showing of rows.
        std::this_thread::sleep_for(sinceWork);
        sinceYield = {};
        sinceWork = {};
        yield();
        // Selection happens once, at half the rows when selecting everything, otherwise at 1000
        // rows.
        const int selectAt = options->selectAll ? static_cast<int>(options->rows / 2) : 1000;
        if (selectedAtStart.empty() && model.rowCount() >= selectAt) {
            // The user acts on the rows in view, as the window's handlers see them.
            publisher.showRows(true);
            if (options->selectAll)
                view.selectAll();
            else
                selectSomeRows(view);
            selectedAtStart = selectedPaths(view, model);
        }
        chunkStart = Clock::now();
    }
    // Counts the rows added after the last full chunk of 16 pairs.
    figures.rows += Clock::now() - chunkStart;
    const auto endStart = Clock::now();
    shown.show(publisher.showRows(true));
    model.endBatch();
    QCoreApplication::processEvents();
    figures.events += Clock::now() - endStart;
    const std::int64_t residentAfter = listbench::ResidentBytes();
    const auto wall = std::chrono::steady_clock::now() - wallStart;

    // The selection counts as kept only if one was made and the same paths, including the current
    // row, are still selected after all rows arrive.
    const bool kept = !selectedAtStart.empty() && selectedPaths(view, model) == selectedAtStart;
    const double listSeconds = secondsOf(figures.rows + figures.publish + figures.events);
    std::fprintf(stderr,
                 "rows: %lld\ngroups: %u\nyields: %d\nrows_s: %.3f\npublish_s: %.3f\nevents_s: %.3f\n"
                 "list_s: %.3f\nwall_s: %.3f\nlongest_yield_ms: %.1f\nlongest_publish_ms: "
                 "%.2f\nbytes_per_row: %.0f\nselection_kept: %s\n",
                 static_cast<long long>(model.count()), options->groups, figures.yields,
                 secondsOf(figures.rows), secondsOf(figures.publish), secondsOf(figures.events), listSeconds,
                 secondsOf(wall), secondsOf(figures.longestYield) * 1000.0,
                 secondsOf(figures.longestPublish) * 1000.0,
                 static_cast<double>(residentAfter - residentBefore) / static_cast<double>(model.count()),
                 kept ? "yes" : "no");
    // Exits with 2 when the selection was lost or the model holds a different number of rows than
    // asked for.
    return kept && model.count() == options->rows ? 0 : 2;
}
