#include "compare/CompareFiles.h"

namespace compare {

void CompareFiles(search::SearchContext& context, const Criteria& criteria, results::ResultsModel& list,
                  PassView& view) {
    CompareFilesReference(context, criteria, list, view);
}

} // namespace compare
