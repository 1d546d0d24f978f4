#pragma once
#include "compare/Criteria.h"
#include "compare/PassView.h"

namespace results {
class ResultsModel;
}

namespace search {
struct SearchContext;
}

namespace compare {

// Compares the collected files by the ticked criteria and lists every file that matched another
// one, in groups of alternating color. Returns early, keeping its rows, when the run is cancelled.
void CompareFiles(search::SearchContext& context, const Criteria& criteria, results::ResultsModel& list,
                  PassView& view);

// The straightforward pass over every pair (i, j), i < j, in order: the reference whose rows, colors,
// texts and list counts any faster pass must reproduce exactly.
void CompareFilesReference(search::SearchContext& context, const Criteria& criteria,
                           results::ResultsModel& list, PassView& view);

} // namespace compare
