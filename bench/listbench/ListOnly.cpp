/*
 * Measures what rows cost the results list alone. It replays the plan's pairs through a
 * GroupPlacer whose view drops progress and counts, then prints the row count and the growth of
 * resident memory divided by that count.
 */
#include "bench/listbench/ListOnly.h"

#include "bench/listbench/ResidentBytes.h"
#include "compare/GroupPlacer.h"
#include "compare/PassView.h"
#include "results/ResultsModel.h"

#include <cstdio>

namespace listbench {
namespace {

struct NoView : compare::PassView {
    void setProgress(float) override {}
    void setListCount(std::int64_t) override {}
};

} // namespace

void ReplayIntoListOnly(const ReplayPlan& plan) {
    NoView view;
    results::ResultsModel list;
    compare::GroupPlacer placer(list, view);
    // Every pair carries the same match: 80 percent names, equal sizes and equal content.
    const compare::PairMatch match{80, true, true};
    const std::int64_t before = ResidentBytes();
    // All pairs go in as one batch, with no yields and no window between the two memory readings.
    list.beginBatch();
    for (const auto& [first, second] : plan.pairs)
        placer.AddPairRows(listbench::PlannedFile(plan, first), listbench::PlannedFile(plan, second), match);
    list.endBatch();
    const std::int64_t after = ResidentBytes();
    std::fprintf(stderr, "rows: %lld\nlist_bytes_per_row: %.1f\n", static_cast<long long>(list.count()),
                 static_cast<double>(after - before) / static_cast<double>(list.count()));
}

} // namespace listbench
