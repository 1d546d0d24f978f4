#pragma once
#include <vector>

class QItemSelectionModel;

namespace results {

// Which rows of a list are selected, in row order; a row counts when its first column is selected.
std::vector<bool> SelectedRowFlags(const QItemSelectionModel& selection);

// Adds every flagged row, whole, to the selection; nothing is deselected.
void SelectRowFlags(QItemSelectionModel& selection, const std::vector<bool>& flags);

} // namespace results
