/*
 * Compares every pair i < j of the file table in order. For each pair it gathers the pair's facts:
 * name similarity, equal sizes, equal samples, both sizes above the threshold, and the current
 * lengths from the host. Each matching pair goes to GroupPlacer, which lists its rows. Names are
 * normalised lazily and cached per file. The pass yields before every pair, and a cancel returns
 * at once, keeping the rows already added.
 */
#include "compare/CompareFiles.h"

#include "compare/ContentSample.h"

#include "compare/GroupPlacer.h"
#include "compare/NameSimilarity.h"
#include "compare/PairTest.h"
#include "platform/FileSystem.h"
#include "search/SearchContext.h"

#include <optional>
#include <vector>

namespace compare {
namespace {

// Every fact of the pair test, in its order; the lengths are read now, not taken from the table.
PairFacts testPair(const search::FileTable& table, std::int64_t i, std::int64_t j,
                   const NormalizedName& nameI, const NormalizedName& nameJ, std::int64_t minBytes,
                   search::SearchContext& context) {
    PairFacts facts;
    facts.similarity = NameSimilarity(nameI, nameJ, &context.throttle);
    facts.sizesEqual = SizesMatch(table.size(i), table.size(j));
    facts.contentEqual = SamplesMatch(table.sample(i), table.sample(j));
    facts.bothLarge = table.size(i) > minBytes && table.size(j) > minBytes;
    const std::optional<std::int64_t> lengthI =
        context.host.currentLength(table.folder(i), table.name(i), table.root(i).size());
    const std::optional<std::int64_t> lengthJ =
        context.host.currentLength(table.folder(j), table.name(j), table.root(j).size());
    // bothNonEmpty stays false when either length could not be read, even if the other is
    // positive.
    facts.lengthsRead = lengthI && lengthJ;
    facts.bothNonEmpty = facts.lengthsRead && *lengthI > 0 && *lengthJ > 0;
    return facts;
}

} // namespace

void CompareFilesReference(search::SearchContext& context, const Criteria& criteria,
                           results::ResultsModel& list, PassView& view) {
    const search::FileTable& table = context.table;
    const std::int64_t n = table.count();
    const std::int64_t minBytes = SizeThresholdBytes(criteria);
    GroupPlacer placer(list, view);
    // Each name is normalised once, when the pass first meets it.
    std::vector<std::optional<NormalizedName>> names(static_cast<size_t>(n + 1));
    // The vector is never resized after this, so the returned references stay valid for the whole
    // pass.
    const auto nameOf = [&](std::int64_t k) -> const NormalizedName& {
        std::optional<NormalizedName>& name = names[static_cast<size_t>(k)];
        if (!name) name = NormalizeName(table.name(k));
        return *name;
    };
    // The loop stops at n - 1 because the last file has no later partner. Progress is i / n, so
    // with n = 4, i = 1 shows 25 percent for all of its pairs.
    for (std::int64_t i = 1; i < n; ++i) {
        const float progress = static_cast<float>(static_cast<double>(i) / static_cast<double>(n) * 100.0);
        for (std::int64_t j = i + 1; j <= n; ++j) {
            // Cancelling can only stop the pass between pairs, never in the middle of one.
            if (context.yieldAndCheckCancel()) return;
            view.setProgress(progress);
            const PairFacts facts = testPair(table, i, j, nameOf(i), nameOf(j), minBytes, context);
            // PairMatches weighs the facts against the ticked criteria. A pair that fails adds no
            // rows.
            if (!PairMatches(criteria, facts)) continue;
            placer.AddPairRows(
                PairFile{table.folder(i), table.name(i), table.size(i)},
                PairFile{table.folder(j), table.name(j), table.size(j)},
                PairMatch{NamePercent(facts.similarity), facts.sizesEqual, facts.contentEqual});
        }
    }
}

} // namespace compare
