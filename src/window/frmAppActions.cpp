/*
 * Handles the results list's header clicks, mouse moves, clicks and double clicks, and the items
 * of the file menu. Each handler that acts on rows first calls showListedRows(true), so that view
 * row i and model row i + 1 are the same row; the 1-based model.row lookups depend on that. The
 * file actions read the selected paths once, before any file is touched. Delete asks for
 * confirmation and then hands over to deleteSelectedFiles, and it is skipped while another delete
 * is active.
 */
#include "window/frmApp.h"

#include "platform/Desktop.h"
#include "platform/NativePath.h"
#include "results/ColumnDescription.h"
#include "results/DeleteMessages.h"
#include "results/GroupSelection.h"
#include "results/ResultsModel.h"
#include "results/RowSelection.h"
#include "window/MessageBox.h"

#include <QCursor>
#include <QMenu>
#include <QToolTip>
#include <QTreeView>

namespace {

// The paths of the selected rows, in row order, read before any of them is acted on.
std::vector<std::string> selectedPaths(const QTreeView& list, const results::ResultsModel& model) {
    // The flag at index i belongs to model row i + 1, which is why the lookup below adds one.
    const std::vector<bool> selected = results::SelectedRowFlags(*list.selectionModel());
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (selected[i]) paths.push_back(model.row(static_cast<std::int64_t>(i) + 1).path);
    return paths;
}

} // namespace

void frmApp::ListView1_ColumnClick(int column) {
    if (!ListView1) return;
    // The description is looked up by the column's caption, not its index; a caption with no
    // description leaves the tooltip as it was.
    const QString caption = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const std::optional<QString> description = results::ColumnDescription(caption);
    if (!description) return;
    // Set on both the list and its viewport, so the text also shows over the rows; showText pops
    // it up at once at the cursor.
    ListView1->setToolTip(*description);
    ListView1->viewport()->setToolTip(*description);
    QToolTip::showText(QCursor::pos(), *description, ListView1);
}

void frmApp::ListView1_MouseMove() {
    // Clears only when a column tooltip is set, so most moves do nothing; the first move after a
    // header click hides the explanation.
    if (!ListView1 || ListView1->toolTip().isEmpty()) return;
    ListView1->setToolTip(QString());
    ListView1->viewport()->setToolTip(QString());
    QToolTip::hideText();
}

void frmApp::ListView1_MouseUp(Qt::MouseButton button, const QPoint& globalPosition) {
    if (!ListView1 || !mnuFile) return;
    showListedRows(true);
    const std::int64_t selected = CountSelectedRows();
    const bool rows = model_->count() > 0;
    // Run and Open folder need exactly one selected row and Delete needs at least one; Select
    // dupe-group needs only a non-empty list. The items are enabled on any button, but only a
    // right click pops up the menu.
    mnuRun->setEnabled(rows && selected == 1);
    mnuDel->setEnabled(rows && selected >= 1);
    mnuFolder->setEnabled(rows && selected == 1);
    mnuSelDupeGroup->setEnabled(rows);
    if (button == Qt::RightButton) mnuFile->popup(globalPosition);
}

void frmApp::ListView1_DblClick() {
    if (!ListView1) return;
    showListedRows(true);
    // Every selected file is opened, not only the one under the cursor.
    for (const std::string& path : selectedPaths(*ListView1, *model_))
        platform::openWithAssociatedProgram(path);
}

void frmApp::mnuRun_Click() {
    DoFileAction(QStringLiteral("run"));
}
void frmApp::mnuDel_Click() {
    DoFileAction(QStringLiteral("del"));
}
void frmApp::mnuFolder_Click() {
    DoFileAction(QStringLiteral("open"));
}

void frmApp::DoFileAction(const QString& action) {
    if (!ListView1) return;
    showListedRows(true);
    // For "del" this loop does nothing; the delete runs after it.
    for (const std::string& path : selectedPaths(*ListView1, *model_)) {
        if (action == QLatin1String("run"))
            platform::openWithAssociatedProgram(path);
        else if (action == QLatin1String("open"))
            platform::showFolder(std::string(platform::folderOf(path)));
    }
    // One delete at a time: a second would act on rows the first is about to remove.
    if (action != QLatin1String("del") || deleteActive_) return;
    // Any answer but Yes leaves the files and the list as they were.
    const QString question = results::DeleteConfirmText(CountSelectedRows());
    if (platform::MessageBox::question(this, results::kDeleteConfirmTitle, question) !=
        platform::MessageBox::Yes)
        return;
    deleteSelectedFiles();
}

std::int64_t frmApp::CountSelectedRows() const {
    if (!ListView1) return 0;
    const std::vector<bool> selected = results::SelectedRowFlags(*ListView1->selectionModel());
    return std::count(selected.begin(), selected.end(), true);
}

void frmApp::mnuSelDupeGroup_Click() {
    if (!ListView1) return;
    showListedRows(true);
    const std::vector<bool> before = results::SelectedRowFlags(*ListView1->selectionModel());
    std::vector<results::GroupColor> colors;
    colors.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        colors.push_back(model_->rowColor(static_cast<std::int64_t>(i) + 1));
    // Only rows not selected before are passed on, so SelectRowFlags gets just the rows the group
    // selection adds.
    std::vector<bool> added = results::SelectDupeGroups(colors, before);
    for (std::size_t i = 0; i < added.size(); ++i)
        added[i] = added[i] && !before[i];
    results::SelectRowFlags(*ListView1->selectionModel(), added);
}
