#include "compare/NameIndex.h"

#include <algorithm>

namespace compare {
namespace {

// A verified candidate costs about this many postings walked.
constexpr std::uint64_t kVerifyCost = 8;
// Above this many words a set is never searched pair by pair: the pairs would outnumber the words.
constexpr std::size_t kMostPairWords = 8;
// A pair in a signature costs its list and a look-up in every search of a name showing its anchor.
constexpr std::uint64_t kPairCost = 16;

std::uint32_t saturated(std::uint64_t cost) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(cost, 0xFFFFFFFFu));
}

} // namespace

// An entry misses at most (100 - T) % of its letters in a partner it passes by. Its distinct words,
// cheapest to search first: either one of the first words weighing more than that must be there
// (each candidate then verified), or two of the first words whose weight less the heaviest is more
// than that. Two of them are searched either by counting the words' lists, or through the lists of
// the names that show each pair of them, which holds far fewer names where the words are common
// apart but rare together. The cheapest search is taken.
NameIndex::SignaturePlan NameIndex::planSignature(std::uint32_t entry, int threshold,
                                                  std::vector<std::uint32_t>& ranked) const {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> weights;
    for (const Occurrence& own : wordsOf(entry)) {
        auto at = std::find_if(weights.begin(), weights.end(), [&](auto& w) { return w.first == own.word; });
        if (at == weights.end())
            weights.emplace_back(own.word, charsOf(own));
        else
            at->second += charsOf(own);
    }
    std::sort(weights.begin(), weights.end(), [&](const auto& x, const auto& y) {
        return superCost_[x.first] != superCost_[y.first] ? superCost_[x.first] < superCost_[y.first]
                                                          : x.first < y.first;
    });
    const std::uint64_t allowed = std::uint64_t(100 - threshold) * entryLetters_[entry];
    SignaturePlan plan;
    std::uint64_t mass = 0, heaviest = 0, cost = 0;
    for (std::size_t k = 0; k < weights.size() && (plan.one == 0 || plan.two == 0); ++k) {
        mass += weights[k].second;
        heaviest = std::max(heaviest, weights[k].second);
        cost += superCost_[weights[k].first];
        if (plan.one == 0 && 100 * mass > allowed) {
            plan.one = static_cast<std::uint32_t>(k + 1);
            plan.costOne = saturated(cost * kVerifyCost);
        }
        if (plan.two == 0 && k >= 1 && 100 * (mass - heaviest) > allowed) {
            plan.two = static_cast<std::uint32_t>(k + 1);
            plan.costTwo = saturated(cost);
        }
    }
    // No share of words can be missed at T = 0, but names sharing no word at all score exactly 0.
    if (plan.one == 0) {
        plan.one = static_cast<std::uint32_t>(weights.size());
        plan.costOne = saturated(cost * kVerifyCost);
    }
    ranked.clear();
    for (std::size_t k = 0; k < std::max(plan.one, plan.two); ++k)
        ranked.push_back(weights[k].first);
    return plan;
}

// The pair of two words, anchored at the one fewer names show.
std::pair<std::uint32_t, std::uint32_t> NameIndex::anchored(std::uint32_t x, std::uint32_t y) const {
    if (superCost_[y] < superCost_[x] || (superCost_[y] == superCost_[x] && y < x)) std::swap(x, y);
    return {x, y};
}

std::uint32_t NameIndex::pairOf(const WordPairs& pairs, std::uint32_t x, std::uint32_t y) const {
    const auto [anchor, other] = anchored(x, y);
    return pairs.find(anchor, other);
}

void NameIndex::addPair(WordPairs& pairs, std::uint32_t x, std::uint32_t y) {
    const auto [anchor, other] = anchored(x, y);
    pairs.intern(anchor, other, piecePulse());
}

template <typename Visit>
void NameIndex::forEachPairOfSet(std::span<const std::uint32_t> set, Visit&& visit) const {
    for (std::size_t x = 0; x < set.size(); ++x)
        for (std::size_t y = x + 1; y < set.size(); ++y)
            visit(set[x], set[y]);
}

void NameIndex::chooseSignatures(int threshold, Signatures preference) {
    const std::uint32_t entries = entryCount();
    // Tens of megabytes between them at a million names: paged in a piece at a time.
    std::vector<SignaturePlan> plans;
    if (AssignInPieces(plans, entries, SignaturePlan{}, piecePulse())) return;
    std::vector<std::uint32_t> ranked;
    const Csr rankedWords = Csr::build(entries, piecePulse(), [&](auto&& add) {
        for (std::uint32_t entry = 0; entry < entries && !stop(); ++entry) {
            if (entryLetters_[entry] == 0) continue;
            plans[entry] = planSignature(entry, threshold, ranked);
            for (std::uint32_t word : ranked)
                add(entry, word);
        }
    });
    if (stopped_) return;
    const auto pairable = [&](std::uint32_t entry) {
        return plans[entry].two >= 2 && plans[entry].two <= kMostPairWords;
    };
    const auto pairSet = [&](std::uint32_t entry) { return rankedWords.at(entry).first(plans[entry].two); };

    // How many names show each pair some entry could search, counted on a sample.
    WordPairs requested;
    for (std::uint32_t entry = 0; entry < entries && !stop(); ++entry)
        if (pairable(entry))
            forEachPairOfSet(pairSet(entry),
                             [&](std::uint32_t x, std::uint32_t y) { addPair(requested, x, y); });
    requested.index(subwords_.keys());
    std::vector<std::uint32_t> shown(requested.count(), 0);
    for (std::size_t at = 0; at < pairSample_.size() && !stop(); ++at)
        forEachPairShown(requested, pairSample_[at], [&](std::uint32_t pair) { ++shown[pair]; });
    pairSample_ = std::vector<std::uint32_t>();

    std::vector<Kind> kinds(entries, Kind::One);
    for (std::uint32_t entry = 0; entry < entries && !stop(); ++entry) {
        const SignaturePlan& plan = plans[entry];
        if (plan.two == 0) continue;
        // Names showing two of the words are verified whichever way they are found.
        std::uint64_t costPairs = ~std::uint64_t{0};
        std::uint64_t costTwo = plan.costTwo;
        if (pairable(entry)) {
            std::uint64_t showingTwo = 0, pairCount = 0;
            forEachPairOfSet(pairSet(entry), [&](std::uint32_t x, std::uint32_t y) {
                showingTwo += std::uint64_t{shown[pairOf(requested, x, y)]} * kPairSampling;
                ++pairCount;
            });
            costPairs = showingTwo * (1 + kVerifyCost) + pairCount * kPairCost;
            costTwo += showingTwo * kVerifyCost;
        }
        if (preference == Signatures::PairsWherePossible)
            kinds[entry] = Kind::Two;
        else if (preference == Signatures::PairListsWherePossible && pairable(entry))
            kinds[entry] = Kind::PairLists;
        else if (costPairs < std::min<std::uint64_t>(plan.costOne, costTwo))
            kinds[entry] = Kind::PairLists;
        else if (costTwo < plan.costOne)
            kinds[entry] = Kind::Two;
    }
    requested = WordPairs();
    shown = std::vector<std::uint32_t>();
    // The scratch records come once the pairs counted have gone: they do not add to those at the peak.
    if (AssignInPieces(scratch_, entries, Scratch{}, piecePulse())) return;
    for (std::uint32_t entry = 0; entry < entries; ++entry)
        scratch_[entry].letters =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(entryLetters_[entry], kManyLetters));

    pairs_ = WordPairs();
    for (std::uint32_t entry = 0; entry < entries && !stop(); ++entry)
        if (kinds[entry] == Kind::PairLists)
            forEachPairOfSet(pairSet(entry),
                             [&](std::uint32_t x, std::uint32_t y) { addPair(pairs_, x, y); });
    pairs_.index(subwords_.keys());
    const auto words = static_cast<std::uint32_t>(subwords_.keys());
    signatures_ = Csr::build(entries, piecePulse(), [&](auto&& add) {
        for (std::uint32_t entry = 0; entry < entries && !stop(); ++entry) {
            if (lettersOf(entry) == 0) continue;
            const SignaturePlan& plan = plans[entry];
            scratch_[entry].required = kinds[entry] == Kind::Two ? 2 : 1;
            if (kinds[entry] == Kind::PairLists)
                forEachPairOfSet(pairSet(entry), [&](std::uint32_t x, std::uint32_t y) {
                    add(entry, words + pairOf(pairs_, x, y));
                });
            else
                for (std::uint32_t word :
                     rankedWords.at(entry).first(kinds[entry] == Kind::Two ? plan.two : plan.one))
                    add(entry, word);
        }
    });
    pairPostings_ = packed(Csr::build(pairs_.count(), piecePulse(), [&](auto&& add) {
        forEachEntryByLastFile([&](std::uint32_t entry) {
            forEachPairShown(pairs_, entry, [&](std::uint32_t pair) { add(pair, entry); });
        });
    }));
}

std::uint64_t NameIndex::candidateWork(std::uint32_t entry) const {
    std::uint64_t work = 0;
    const auto words = static_cast<std::uint32_t>(subwords_.keys());
    for (std::uint32_t word : signatures_.at(entry))
        work += word < words ? superCost_[word] : pairPostings_.at(word - words).size();
    for (const Occurrence& own : wordsOf(entry))
        for (std::uint32_t inner : subwords_.at(own.word))
            work += signaturePostings_.at(inner).size() + pairs_.anchoredAt(inner);
    return work;
}

} // namespace compare
