/*
 * Deletes the selected result files in two stages that each run on another thread while the window
 * keeps handling events. deleteSelectedFiles takes a snapshot of the selected rows. filesToKeep
 * then looks for selected files that would lose their last copy and asks the user about them.
 * removeFiles removes the rest and takes out of the list only the rows whose files were removed.
 * While a stage waits, waitTurns processes events and calls a pulse that updates the
 * DeleteProgress text and permille; a stop from the progress sets stopDelete_, which ends the
 * wait.
 */
#include "window/frmApp.h"

#include "platform/OffThread.h"
#include "results/DeleteMessages.h"
#include "results/FileRemoval.h"
#include "results/ResultsModel.h"
#include "results/RowSelection.h"
#include "results/TwinCheck.h"
#include "window/DeleteProgress.h"
#include "window/MessageBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTreeView>
#include <numeric>

namespace {

// A read or removal the disk has not answered for this long is said to be waiting.
constexpr qint64 kWaitingMs = 1000;
// Progress is counted in thousandths.
constexpr std::int64_t kPermille = 1000;

// The selected rows as the delete found them: they neither move nor go until it ends.
struct SelectedFiles {
    // The three vectors run in parallel: index i holds one selected row's 1-based position, its
    // path and its size.
    std::vector<std::int64_t> positions;
    std::vector<std::string> paths;
    std::vector<std::int64_t> sizes;
};

SelectedFiles selectedFiles(const QTreeView& list, const results::ResultsModel& model) {
    const std::vector<bool> selected = results::SelectedRowFlags(*list.selectionModel());
    SelectedFiles files;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!selected[i]) continue;
        const results::ResultRow row = model.row(static_cast<std::int64_t>(i) + 1);
        files.positions.push_back(static_cast<std::int64_t>(i) + 1);
        files.paths.push_back(row.path);
        files.sizes.push_back(row.size);
    }
    return files;
}

// How far a check is, in thousandths of the bytes of the selected files.
int checkedPermille(const std::vector<std::int64_t>& sizes, std::size_t file, std::int64_t offset) {
    // When the sizes total zero or less, progress counts files instead: file 2 of 4 gives 500.
    const std::int64_t total = std::accumulate(sizes.begin(), sizes.end(), std::int64_t{0});
    if (total <= 0)
        return static_cast<int>(kPermille * static_cast<std::int64_t>(file) /
                                static_cast<std::int64_t>(sizes.size()));
    const auto before =
        std::accumulate(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(file), std::int64_t{0});
    // Bytes before this file plus the offset into it, capped at the total; with sizes {100, 300},
    // file 1 at offset 150 gives 250 * 1000 / 400 = 625.
    return static_cast<int>(kPermille * std::min(before + offset, total) / total);
}

// How long a delete's work has stood at one place: a file and how far into it.
class StandStill {
public:
    StandStill() { since_.start(); }
    // Whether the work has stood here for the waiting time; a new place starts the count again.
    bool waiting(std::size_t file, std::int64_t offset = 0) {
        // A change of file or offset restarts the clock; the first call at file 0, offset 0 counts
        // from construction.
        if (file != file_ || offset != offset_) since_.restart();
        file_ = file;
        offset_ = offset;
        return since_.elapsed() >= kWaitingMs;
    }

private:
    QElapsedTimer since_;
    std::size_t file_ = 0;
    std::int64_t offset_ = 0;
};

} // namespace

platform::WaitTurns frmApp::waitTurns(const std::function<void()>& pulse, std::atomic<bool>& stop) {
    // Processing events on each turn lets the progress's stop run and set stopDelete_; the pulse
    // then refreshes the text.
    return platform::WaitTurns{[pulse] {
                                   QCoreApplication::processEvents();
                                   pulse();
                               },
                               [this, &stop] {
                                   // The flag is copied into the atomic that the worker reads and
                                   // is also returned, so the wait gives up too. stop is held by
                                   // reference, so it must outlive the returned turns.
                                   stop = stopDelete_;
                                   return stopDelete_;
                               }};
}

bool frmApp::deleteRunning() const {
    return deleteActive_;
}

void frmApp::deleteSelectedFiles() {
    const SelectedFiles files = selectedFiles(*ListView1, *model_);
    if (files.paths.empty()) return;
    // Cleared so that a stop from an earlier delete does not end this one.
    deleteActive_ = true;
    stopDelete_ = false;
    {
        // The inner block ends progress before deleteActive_ is cleared and the status text is
        // set.
        DeleteProgress progress(this, stbPanel1, [this] { stopDelete_ = true; });
        if (const auto keep = filesToKeep(files.paths, files.sizes, progress))
            removeFiles(files.positions, files.paths, *keep, progress);
    }
    deleteActive_ = false;
    stbPanel1->setText(searchRunning() ? QStringLiteral("Prosessing information") : QStringLiteral("Ready"));
}

std::optional<std::vector<bool>> frmApp::filesToKeep(const std::vector<std::string>& paths,
                                                     const std::vector<std::int64_t>& sizes,
                                                     DeleteProgress& progress) {
    // The check's input is built here from table_; the shared pointers, captured by value, keep
    // the input and the progress record alive for the worker's lambda.
    auto input =
        std::make_shared<const results::TwinCheckInput>(results::TwinCheckInputFrom(table_, paths, sizes));
    auto check = std::make_shared<results::TwinCheckProgress>();
    StandStill still;
    // Reads the worker's current file and offset; after a second at one place, the text changes to
    // the waiting text.
    const auto pulse = [&] {
        const std::size_t file = check->file;
        const std::int64_t offset = check->offset;
        const QString text = still.waiting(file, offset) ? results::ReadWaitingText(paths[file])
                                                         : results::CheckingText(paths[file]);
        progress.show(text, checkedPermille(sizes, file, offset));
    };
    // One pulse before the worker starts, so that the progress shows at once.
    pulse();
    const auto done = platform::callOffThread<std::optional<std::vector<results::LoneFile>>>(
        [input, check] {
            results::DiskTwinReader reader;
            return results::FindFilesWithoutTwin(*input, reader, *check);
        },
        waitTurns(pulse, check->stop));
    // Either the wait gave up or the check was stopped; both end the delete with nothing removed.
    if (!done || !*done) return std::nullopt;
    const std::vector<results::LoneFile>& lone = **done;
    // All false means every selected file goes.
    std::vector<bool> keep(paths.size(), false);
    // No file would lose its last copy, so all go without a question.
    if (lone.empty()) return keep;
    progress.hide();
    switch (askAboutLoneFiles(paths, lone)) {
    case platform::MessageBox::Yes:
        return keep;
    // LoneFile::selected is an index into paths, so it marks that file to stay.
    case platform::MessageBox::No:
        for (const results::LoneFile& file : lone)
            keep[file.selected] = true;
        return keep;
    // Any other answer deletes nothing.
    default:
        return std::nullopt;
    }
}

platform::MessageBox::Answer frmApp::askAboutLoneFiles(const std::vector<std::string>& paths,
                                                       const std::vector<results::LoneFile>& lone) {
    std::vector<results::NamedFile> named;
    for (const results::LoneFile& file : lone)
        named.push_back({paths[file.selected], file.size});
    // The button captions depend on how many lone files there are.
    const results::LoneFilesAnswers captions = results::LoneFilesCaptions(lone.size());
    return platform::MessageBox::threeWay(
        this, results::kDeleteConfirmTitle,
        results::LoneFilesText(named, static_cast<std::int64_t>(paths.size())), captions.deleteToo,
        captions.keep, captions.deleteNothing);
}

// Rows go from the last up, so the positions of the rows above stay good.
void frmApp::removeFiles(const std::vector<std::int64_t>& positions, const std::vector<std::string>& paths,
                         const std::vector<bool>& keep, DeleteProgress& progress) {
    // going, rows and goingPaths stay in step: index i is one file to remove.
    std::vector<search::CollectedFile> going;
    std::vector<std::int64_t> rows;
    std::vector<std::string> goingPaths;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (keep[i]) continue;
        going.push_back(search::CollectedFileAt(table_, paths[i]));
        rows.push_back(positions[i]);
        goingPaths.push_back(paths[i]);
    }
    // When every file is kept, no thread starts and no message shows.
    if (going.empty()) return;
    auto job = std::make_shared<results::RemovalJob>(std::move(going));
    StandStill still;
    const auto pulse = [&] {
        const std::size_t at = job->at;
        const std::string& path = goingPaths[at];
        // Progress counts finished files: at file 3 of 4 it shows 750.
        const QString text = still.waiting(at) ? results::WaitingText(path) : results::RemovingText(path);
        progress.show(text, static_cast<int>(kPermille * static_cast<std::int64_t>(at) /
                                             static_cast<std::int64_t>(goingPaths.size())));
    };
    pulse();
    // The returned value is not used; the results come from job->outcomes.
    platform::callOffThread<bool>(
        [job] {
            results::RemoveFiles(*job);
            return true;
        },
        waitTurns(pulse, job->stop));
    std::vector<std::string> failed;
    // Going from the last index up keeps the lower positions valid, because positions rise with
    // the index. An outcome that was never set counts neither as removed nor as failed.
    for (std::size_t i = goingPaths.size(); i-- > 0;) {
        const std::optional<platform::RemoveOutcome> outcome = job->outcomes[i];
        if (outcome == platform::RemoveOutcome::Removed) model_->removeResultRow(rows[i]);
        // Inserting at the front keeps the failed paths in list order.
        if (outcome == platform::RemoveOutcome::Kept) failed.insert(failed.begin(), goingPaths[i]);
    }
    // Only files reported as Kept are listed in the warning.
    if (!failed.empty()) {
        progress.hide();
        platform::MessageBox::warning(this, results::kDeleteFailedTitle, results::DeleteFailedText(failed));
    }
}
