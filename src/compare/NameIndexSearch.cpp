#include "compare/NameIndex.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace compare {

void NameIndex::maskFrequentWords() {
    const std::size_t words = subwords_.keys();
    std::vector<std::uint32_t> byCost(words);
    for (std::size_t word = 0; word < words; ++word)
        byCost[word] = static_cast<std::uint32_t>(word);
    const std::size_t frequent = std::min<std::size_t>(64, words);
    // A word is worth a bit by the letters it lets the floor count: names that have it, times its
    // length, times the share of names that do not show it.
    const auto entriesCount = static_cast<double>(entryCount());
    std::vector<double> worth(words);
    for (std::size_t word = 0; word < words; ++word) {
        const double showing = std::min(static_cast<double>(superCost_[word]), entriesCount);
        worth[word] = static_cast<double>(postings_.at(word).size()) *
                      static_cast<double>(wordBytes(static_cast<std::uint32_t>(word)).size()) *
                      (entriesCount - showing);
    }
    std::partial_sort(byCost.begin(), byCost.begin() + static_cast<std::ptrdiff_t>(frequent), byCost.end(),
                      [&](std::uint32_t x, std::uint32_t y) { return worth[x] > worth[y]; });
    frequentBit_.assign(words, -1);
    std::vector<std::int8_t>& bit = frequentBit_;
    for (std::size_t k = 0; k < frequent; ++k) {
        bit[byCost[k]] = static_cast<std::int8_t>(k);
        frequentChars_[k] = static_cast<std::uint32_t>(wordBytes(byCost[k]).size());
    }
    for (std::size_t part = 0; part < 8; ++part)
        for (std::uint32_t bits = 0; bits < 256; ++bits)
            for (std::uint32_t k = 0; k < 8; ++k)
                if (bits >> k & 1) frequentCharsByByte_[part][bits] += frequentChars_[part * 8 + k];
    const std::uint32_t entries = entryCount();
    killer_.assign(entries, kNoKiller);
    for (std::uint32_t entry = 0; entry < entries && !stop(); ++entry) {
        for (const Occurrence& own : wordsOf(entry)) {
            // Bytes stand in for characters: never more, so the floor stays a floor.
            if (bit[own.word] >= 0 && charsOf(own) >= frequentChars_[bit[own.word]])
                scratch_[entry].ownFrequent |= std::uint64_t{1} << bit[own.word];
            for (std::uint32_t inner : subwords_.at(own.word))
                if (bit[inner] >= 0) scratch_[entry].showsFrequent |= std::uint64_t{1} << bit[inner];
        }
        for (std::uint64_t killers = killerWords(entry); killers != 0; killers &= killers - 1) {
            const auto k = static_cast<std::uint8_t>(std::countr_zero(killers));
            if (killer_[entry] == kNoKiller || superCost_[byCost[k]] < superCost_[byCost[killer_[entry]]])
                killer_[entry] = k;
        }
    }
    compactFrequentWords();
}

void NameIndex::compactFrequentWords() {
    std::uint64_t killing[64] = {};
    for (std::uint8_t word : killer_)
        if (word != kNoKiller) ++killing[word];
    std::uint8_t order[64];
    for (std::uint8_t k = 0; k < 64; ++k)
        order[k] = k;
    std::stable_sort(order, order + 64,
                     [&](std::uint8_t x, std::uint8_t y) { return killing[x] > killing[y]; });
    std::fill(std::begin(compactBit_), std::end(compactBit_), std::int8_t{-1});
    for (std::int8_t place = 0; place < 16; ++place)
        if (killing[order[place]] > 0) compactBit_[order[place]] = place;
    showsCompact_.assign(entryCount(), 0);
    for (std::uint32_t entry = 0; entry < entryCount(); ++entry)
        for (std::uint64_t shows = scratch_[entry].showsFrequent; shows != 0; shows &= shows - 1) {
            const std::int8_t place = compactBit_[std::countr_zero(shows)];
            if (place >= 0) showsCompact_[entry] |= static_cast<std::uint16_t>(1u << place);
        }
}

std::uint64_t NameIndex::killerWords(std::uint32_t entry) const {
    std::uint64_t killers = 0;
    for (std::uint64_t own = scratch_[entry].ownFrequent; own != 0; own &= own - 1) {
        const int k = std::countr_zero(own);
        if (!mayPassBySide(entry, frequentChars_[k])) killers |= std::uint64_t{1} << k;
    }
    return killers;
}

std::uint16_t NameIndex::compactKillers(std::uint32_t entry) const {
    std::uint16_t killers = 0;
    for (std::uint64_t all = killerWords(entry); all != 0; all &= all - 1) {
        const int k = std::countr_zero(all);
        if (compactBit_[k] >= 0) killers |= static_cast<std::uint16_t>(1u << compactBit_[k]);
    }
    return killers;
}

std::uint64_t NameIndex::surelyMissed(std::uint32_t a, std::uint32_t b) const {
    const std::uint64_t missing = scratch_[a].ownFrequent & ~scratch_[b].showsFrequent;
    if (missing == 0) return 0;
    std::uint64_t letters = 0;
    for (std::size_t part = 0; part < 8; ++part)
        letters += frequentCharsByByte_[part][(missing >> (8 * part)) & 0xFF];
    return letters;
}

namespace {

// The hashed bits by the least characters of their words: words shorter than the first floor get none.
constexpr std::uint32_t kHashedFloors[] = {6, 9, 13, 20};
constexpr int kHashedBucket = 16 / static_cast<int>(std::size(kHashedFloors));

} // namespace

int NameIndex::hashedBit(std::uint32_t word, std::uint32_t chars) {
    int bucket = -1;
    for (std::uint32_t floor : kHashedFloors)
        bucket += chars >= floor ? 1 : 0;
    if (bucket < 0) return -1;
    const std::uint32_t mixed = (word * 0x9E3779B1u) >> 16;
    return bucket * kHashedBucket + static_cast<int>(mixed % kHashedBucket);
}

void NameIndex::hashOwnWords() {
    hashedWords_.assign(entryCount(), 0);
    for (std::uint32_t entry = 0; entry < entryCount() && !stop(); ++entry)
        for (const Occurrence& own : wordsOf(entry)) {
            const std::int8_t bit = frequentBit_[own.word];
            // A word the masks count already stays out, so that no letter is counted twice.
            if (bit >= 0 && charsOf(own) >= frequentChars_[bit]) continue;
            // Every occurrence of a word has at least its UTF-8 characters, its bytes being no fewer.
            const int hashed = hashedBit(own.word, wordChars_[own.word]);
            if (hashed >= 0) hashedWords_[entry] |= static_cast<HashedWords>(1u << hashed);
        }
}

std::uint64_t NameIndex::hashedMissed(std::uint32_t b) const {
    const std::uint32_t missed = hashedWords_[b] & ~std::uint32_t{hashedClosure_};
    std::uint64_t letters = 0;
    constexpr std::uint32_t kBucket = (1u << kHashedBucket) - 1;
    for (std::size_t k = 0; k < std::size(kHashedFloors); ++k)
        letters += std::uint64_t{kHashedFloors[k]} *
                   static_cast<std::uint64_t>(std::popcount(missed >> (k * kHashedBucket) & kBucket));
    return letters;
}

std::uint64_t NameIndex::foundLetters(std::uint32_t entry, const std::vector<std::uint32_t>& stamps,
                                      std::uint32_t tick) const {
    std::uint64_t letters = 0;
    for (const Occurrence& own : wordsOf(entry))
        if (stamps[own.word] == tick) letters += charsOf(own);
    return letters;
}

NameIndex::Verdict NameIndex::verdictAgainstMarked(std::uint32_t a, std::uint32_t markedTick, std::uint32_t b,
                                                   std::uint64_t missedOfA, std::uint64_t missedOfB,
                                                   bool withRare) const {
    const std::uint64_t letters = std::uint64_t{lettersOf(a)} + lettersOf(b);
    if (letters == 0) return Verdict::Fail;
    const std::uint64_t bar = std::uint64_t(threshold_) * letters;
    const bool tieFails = tieSurelyFails(letters);
    // Whether a pair whose names find at most this many letters in each other fails.
    const auto fallsShort = [&](std::uint64_t best) {
        return 100 * best < bar || (tieFails && 100 * best == bar);
    };
    const std::uint64_t unfoundOfA = withRare ? rareUnfound(b) : 0;
    // What each name can find at best in the other, from the frequent words and a's rarer words alone.
    if (fallsShort(letters - missedOfA - unfoundOfA - missedOfB)) return Verdict::Fail;
    // What b can find at best in a, from its hashed words: the test that needs no word of b read.
    const std::uint64_t bestOfA = lettersOf(a) - missedOfA - unfoundOfA;
    if (!hashedWords_.empty() && fallsShort(bestOfA + lettersOf(b) - missedOfB - hashedMissed(b)))
        return Verdict::Fail;
    const std::uint64_t foundOfB = foundLetters(b, closureOfA_, markedTick);
    // What a can find at best in b.
    if (fallsShort(bestOfA + foundOfB)) return Verdict::Fail;
    // When every word of a is a frequent or a rarer word, its best is what it finds.
    const bool exact = withRare && rareExact_;
    const std::uint64_t score = 100 * ((exact ? bestOfA : lettersFoundIn(a, markedTick, b)) + foundOfB);
    if (score > bar) return Verdict::Pass;
    if (score < bar || tieFails) return Verdict::Fail;
    // The similarity decides the tie, from the marks of which of a's words b shows.
    if (exact) markFoundIn(b, markedTick);
    return Verdict::Tie;
}

// A pair exactly on the threshold is decided by the floating-point similarity. When the letters of
// both names are a power of two times 1, 5 or 25, every share added up is exact, so the similarity
// is exactly the threshold and the pair fails.
bool NameIndex::tieSurelyFails(std::uint64_t letters) {
    while (letters % 2 == 0)
        letters /= 2;
    return 25 % letters == 0;
}

void NameIndex::markRareWordsShown(std::uint32_t entry) {
    rareWords_.clear();
    rareTotal_ = 0;
    rareExact_ = true;
    std::uint64_t frequentSeen = 0;
    std::uint64_t marks = 0;
    for (const Occurrence& own : wordsOf(entry)) {
        const std::int8_t bit = frequentBit_[own.word];
        if (bit >= 0 && charsOf(own) >= frequentChars_[bit]) {
            // The floors count a frequent word once, however often the name has it.
            if (frequentSeen >> bit & 1) rareExact_ = false;
            frequentSeen |= std::uint64_t{1} << bit;
            continue;
        }
        const auto known = std::find(rareWords_.begin(), rareWords_.end(), own.word);
        if (known != rareWords_.end()) {
            rareChars_[known - rareWords_.begin()] += charsOf(own);
        } else if (superCost_[own.word] <= kRareCost && rareWords_.size() < 64) {
            rareChars_[rareWords_.size()] = charsOf(own);
            rareWords_.push_back(own.word);
            marks += superCost_[own.word];
        } else {
            rareExact_ = false;
            continue;
        }
        rareTotal_ += charsOf(own);
    }
    shownRare_.reset(marks);
    for (std::size_t k = 0; k < rareWords_.size(); ++k)
        for (const std::uint32_t holder : superwords_.at(rareWords_[k])) {
            const PackedLists::List names = postings_.at(holder);
            for (std::size_t at = 0; at < names.size(); ++at)
                shownRare_.add(names[at], std::uint64_t{1} << k);
        }
}

std::uint64_t NameIndex::rareUnfound(std::uint32_t b) const {
    std::uint64_t shown = 0;
    for (std::uint64_t bits = shownRare_.shownBy(b); bits != 0; bits &= bits - 1)
        shown += rareChars_[std::countr_zero(bits)];
    return rareTotal_ - shown;
}

// The letters of a's words that lie inside a word of b: b's words are read once, a's are marked.
std::uint64_t NameIndex::lettersFoundIn(std::uint32_t a, std::uint32_t markedTick, std::uint32_t b) const {
    const std::uint32_t found = markFoundIn(b, markedTick);
    std::uint64_t letters = 0;
    for (const Occurrence& own : wordsOf(a))
        if (foundInB_[own.word] == found) letters += charsOf(own);
    return letters;
}

std::uint32_t NameIndex::markFoundIn(std::uint32_t b, std::uint32_t markedTick) const {
    if (++foundTick_ == 0) {
        std::fill(foundInB_.begin(), foundInB_.end(), 0);
        foundTick_ = 1;
    }
    for (const Occurrence& other : wordsOf(b))
        for (std::uint32_t inner : subwords_.at(other.word))
            if (ownOfA_[inner] == markedTick) foundInB_[inner] = foundTick_;
    return foundTick_;
}

NameIndex::Verdict NameIndex::verdict(std::uint32_t a, std::uint32_t b) const {
    const std::uint32_t tick = nextTick();
    collectClosure(a, tick);
    return verdictAgainstMarked(a, tick, b, surelyMissed(a, b), surelyMissed(b, a), false);
}

bool NameIndex::tiePasses(std::int64_t first, std::int64_t second) const {
    return similarity(entryOf(first), entryOf(second)) > threshold_;
}

// The name similarity from the words of two entries, with the same floating-point operations in the
// same order, so the same value: names of one entry differ only in separators, which it ignores.
double NameIndex::similarity(std::uint32_t first, std::uint32_t second) const {
    if (markedEntry_ != first) collectClosure(first, nextTick());
    return similarityMarked(first, second, markFoundIn(second, markedTick_));
}

double NameIndex::similarityMarked(std::uint32_t first, std::uint32_t second, std::uint32_t found) const {
    const std::uint64_t letters = std::uint64_t{lettersOf(first)} + lettersOf(second);
    const auto total = static_cast<double>(letters);
    double sum = 0.0;
    for (const Occurrence& own : wordsOf(first))
        if (foundInB_[own.word] == found)
            sum += static_cast<double>(std::uint64_t{charsOf(own)} * 200) / total;
    for (const Occurrence& own : wordsOf(second))
        if (closureOfA_[own.word] == markedTick_)
            sum += static_cast<double>(std::uint64_t{charsOf(own)} * 200) / total;
    if (letters == 0) return std::numeric_limits<double>::quiet_NaN();
    return sum / 2;
}

} // namespace compare
