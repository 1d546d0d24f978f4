/*
 * Converts between a Qt selection and one flag per top-level row, so a selection can be kept as
 * flags and laid back on the model later.
 */
#include "results/RowSelection.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <algorithm>

namespace results {

std::vector<bool> SelectedRowFlags(const QItemSelectionModel& selection) {
    const QAbstractItemModel* model = selection.model();
    std::vector<bool> flags(model ? static_cast<std::size_t>(model->rowCount()) : 0, false);
    for (const QItemSelectionRange& range : selection.selection()) {
        // Only top-level ranges that reach column 0 count; a range over columns 1 to 3 flags
        // nothing.
        if (range.parent().isValid() || range.left() > 0 || range.right() < 0) continue;
        const auto top = static_cast<std::size_t>(std::max(range.top(), 0));
        // Capped at the flag count: with 10 rows, a range over rows 8 to 12 flags rows 8 and 9.
        const auto bottom = std::min(static_cast<std::size_t>(range.bottom()) + 1, flags.size());
        for (std::size_t row = top; row < bottom; ++row)
            flags[row] = true;
    }
    return flags;
}

void SelectRowFlags(QItemSelectionModel& selection, const std::vector<bool>& flags) {
    const QAbstractItemModel* model = selection.model();
    if (!model) return;
    const int rows = std::min(model->rowCount(), static_cast<int>(flags.size()));
    QItemSelection added;
    // Runs of adjacent rows go in as one range each, so a large group costs one range.
    for (int row = 0; row < rows;) {
        if (!flags[static_cast<std::size_t>(row)]) {
            ++row;
            continue;
        }
        int end = row;
        while (end + 1 < rows && flags[static_cast<std::size_t>(end + 1)])
            ++end;
        // E.g. flags 0,1,1,0,1 give the ranges 1 to 2 and 4 to 4.
        added.select(model->index(row, 0), model->index(end, 0));
        row = end + 1;
    }
    // Rows widens each range to every column; Select adds to what is already selected.
    if (!added.isEmpty()) selection.select(added, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace results
