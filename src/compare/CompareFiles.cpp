/*
 * Runs the comparison through FastPass, which fills the list and the view until it finishes or is
 * cancelled.
 */
#include "compare/CompareFiles.h"

#include "compare/FastPass.h"
#include "search/SearchContext.h"

namespace compare {

void CompareFiles(search::SearchContext& context, const Criteria& criteria, results::ResultsModel& list,
                  PassView& view) {
    FastPass(context, criteria, list, view).run();
}

} // namespace compare
