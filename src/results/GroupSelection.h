#pragma once
#include "results/ResultsModel.h"

#include <span>
#include <vector>

namespace results {

// Widens a selection to whole dupe groups: maximal runs of adjacent rows of one color. Every row
// of a group holding a selected row ends up selected; nothing is deselected. The two sequences
// run in row order and have the same length.
std::vector<bool> SelectDupeGroups(std::span<const GroupColor> colors, std::vector<bool> selected);

} // namespace results
