#pragma once
#include "compare/Csr.h"
#include "compare/IdHashTable.h"
#include "compare/PackedLists.h"
#include "compare/PrunedLists.h"
#include "compare/ShownWords.h"
#include "compare/WordPairs.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace search {
class FileTable;
}

namespace compare {

// The names of a file table, indexed so that the pairs whose name similarity can pass a threshold
// are found without looking at every pair. Names whose normalised words are the same are one
// entry. A word of one name occurs in another name exactly when it lies inside one of that name's
// words, so occurrence is containment between words of the vocabulary, worked out once.
//
// A pair reaches T only if one of its names misses at most (100 - T) % of its letters in the other.
// Each entry gets a signature that any name it misses so little in must show: a word of its
// cheapest words weighing more than that share, or, where cheaper to search, two words of a set
// whose weight less its heaviest word is more than that share. Candidates are the names showing
// an entry's signature and the names whose signature the entry shows. The decision itself is exact,
// in integers; the floating-point similarity only decides a pair that lies exactly on the threshold.
class NameIndex {
public:
    enum class Verdict : std::uint8_t { Fail, Pass, Tie };

    // Which signature an entry gets: the cheapest one, or two words wherever that is possible,
    // searched by counting or through the lists of the pairs.
    enum class Signatures { Cheaper, PairsWherePossible, PairListsWherePossible };

    // Building calls pulse every so often with the work done since, in units of about one candidate;
    // when it answers true the build stops and stopped() is true.
    NameIndex(const search::FileTable& table, int threshold, Signatures signatures = Signatures::Cheaper,
              std::function<bool(std::uint64_t)> pulse = {});

    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    bool stopped() const { return stopped_; }

    std::uint32_t entryOf(std::int64_t file) const { return fileEntry_[static_cast<std::size_t>(file)]; }
    std::span<const std::uint32_t> filesOf(std::uint32_t entry) const { return entryFiles_.at(entry); }
    std::uint32_t entryCount() const { return static_cast<std::uint32_t>(entryLastFile_.size()); }

    // The exact verdict for two entries.
    Verdict verdict(std::uint32_t a, std::uint32_t b) const;
    // A tie decided by the floating-point similarity, earlier file first.
    bool tiePasses(std::int64_t first, std::int64_t second) const;
    // The name similarity of the names of two entries, first name first.
    double similarity(std::uint32_t first, std::uint32_t second) const;

    // Every entry, the entry itself included, whose names pass against this one, among the entries
    // that have a file after `after`; with `openOnly`, among the open entries alone, and the closed ones
    // are dropped from the lists so that later searches do not walk them, until restoreAll(). A pair
    // exactly on the threshold is decided by the floating-point similarity, this name first, as for
    // each of their pairs of files. The search calls the pulse between lists; when it answers true the
    // search stops short and stopped() is true.
    void passingEntries(std::uint32_t entry, std::int64_t after, bool openOnly,
                        std::vector<std::uint32_t>& out);
    // Every entry with a file after `after` is open again.
    void restoreAll(std::int64_t after);
    // No search asks for this entry again until restoreAll().
    void closeEntry(std::uint32_t entry) { open_[entry / 64] &= ~(std::uint64_t{1} << (entry % 64)); }
    // No search will ask for entries whose files all come up to `after`: their room is given back.
    void forgetEntriesUpTo(std::int64_t after);

    // The postings passingEntries would walk for this entry.
    std::uint64_t candidateWork(std::uint32_t entry) const;

private:
    // A word of a name. Its characters are its bytes, or, in a UTF-8 name where they differ, the
    // characters of its UTF-8 text; both are kept once per word.
    struct Occurrence {
        std::uint32_t word : 31;
        std::uint32_t utf8 : 1;
    };
    std::uint32_t charsOf(Occurrence own) const {
        return own.utf8 ? wordChars_[own.word] : wordStart_[own.word + 1] - wordStart_[own.word];
    }

    void readNames();
    std::uint32_t internWord(std::string_view bytes);
    // Read so far: every entry's words, one after another, and where each entry's words start.
    struct ReadEntries {
        std::vector<Occurrence> words;
        std::vector<std::uint32_t> starts{0};
    };
    bool makeRoomToRead(std::size_t files, ReadEntries& read);
    std::uint32_t internEntry(const std::vector<Occurrence>& words, std::uint32_t letters, ReadEntries& read);
    void findSubwords();
    void indexEntries(int threshold, Signatures preference);
    struct SignaturePlan {
        // How many of the entry's cheapest words one of which, or two of which, a partner shows.
        std::uint32_t one = 0;
        std::uint32_t two = 0;
        // Costs stop at the largest four-byte number: a plan a name at a time is held for every name.
        std::uint32_t costOne = 0;
        std::uint32_t costTwo = 0;
    };
    enum class Kind : std::uint8_t { One, Two, PairLists };
    void chooseSignatures(int threshold, Signatures preference);
    SignaturePlan planSignature(std::uint32_t entry, int threshold, std::vector<std::uint32_t>& ranked) const;
    // The two words of a pair in the order a pair is kept: the word with the lower cost anchors it.
    std::pair<std::uint32_t, std::uint32_t> anchored(std::uint32_t x, std::uint32_t y) const;
    std::uint32_t pairOf(const WordPairs& pairs, std::uint32_t x, std::uint32_t y) const;
    void addPair(WordPairs& pairs, std::uint32_t x, std::uint32_t y);
    template <typename Visit> void forEachPairOfSet(std::span<const std::uint32_t> set, Visit&& visit) const;
    // Every pair of the list whose two words occur in the entry's name.
    template <typename Visit>
    void forEachPairShown(const WordPairs& pairs, std::uint32_t entry, Visit&& visit) const {
        const std::uint32_t tick = nextTick();
        collectClosure(entry, tick);
        pairs.forEachPairAmong(
            closureWords_, [&](std::uint32_t word) { return closureOfA_[word] == tick; }, visit);
    }
    void maskFrequentWords();
    void compactFrequentWords();
    // The entry's own frequent words heavy enough alone to fail it by its side, as bits of the masks.
    std::uint64_t killerWords(std::uint32_t entry) const;
    // Letters of a's own frequent words that b's name cannot show: a floor under what a misses in b.
    std::uint64_t surelyMissed(std::uint32_t a, std::uint32_t b) const;
    // False when a, missing at least `missed` of its letters in b, misses too much for the pair to
    // pass by a's side.
    bool mayPassBySide(std::uint32_t a, std::uint64_t missed) const {
        return 100 * missed <= std::uint64_t(100 - threshold_) * lettersOf(a);
    }
    std::span<const Occurrence> wordsOf(std::uint32_t entry) const;
    std::string_view wordBytes(std::uint32_t word) const;
    // Marks every vocabulary word inside a word of the entry.
    // Marks the entry's closure in closureOfA_ and its own words in ownOfA_, and lists the distinct
    // words of its closure in closureWords_.
    void collectClosure(std::uint32_t entry, std::uint32_t tick) const;
    // The letters of the entry's words that are marked.
    std::uint64_t foundLetters(std::uint32_t entry, const std::vector<std::uint32_t>& stamps,
                               std::uint32_t tick) const;
    std::uint64_t lettersFoundIn(std::uint32_t a, std::uint32_t markedTick, std::uint32_t b) const;
    // Marks in foundInB_, under the tick it returns, the words of the marked entry found in b.
    std::uint32_t markFoundIn(std::uint32_t b, std::uint32_t markedTick) const;
    // The name similarity when first's closure is marked and its words found in second are marked
    // under `found`.
    double similarityMarked(std::uint32_t first, std::uint32_t second, std::uint32_t found) const;
    // Entries are numbered in the order of their last files, and so are the lists of entries: those
    // with a file after a given one are the entries from a number on, and a tail of every list.
    std::uint32_t firstEntryAfter(std::int64_t after) const;
    // Where the entries from `firstLive` on start in a list. Forgotten entries are dropped from the
    // lists as the pass goes, so few lead a list: the search gallops from its head rather than
    // halving the whole list, whose every step waits on memory.
    std::size_t firstLiveAfter(const PackedLists::List& entries, std::uint32_t firstLive) const {
        const auto dead = [&](std::size_t at) { return entries[at] < firstLive; };
        std::size_t low = 0;
        std::size_t high = 1;
        while (high <= entries.size() && dead(high - 1)) {
            low = high;
            high = 2 * high + 1;
        }
        high = std::min(high, entries.size());
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (dead(middle))
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    // Calls visit(entry) for every entry in the order of their last files, which is their order, so
    // that the lists built from them come out in that order, until the build is stopped.
    template <typename Visit> void forEachEntryByLastFile(Visit&& visit) {
        for (std::uint32_t entry = 0; entry < entryCount() && !stop(); ++entry)
            visit(entry);
    }
    std::vector<std::uint32_t> numberByLastFile();
    // Pairs are counted on one entry in this many, which is enough to rank searches: every so many
    // in the order the names were first read, which mixes the folders of a tree.
    static constexpr std::uint32_t kPairSampling = 8;
    std::vector<std::uint32_t> pairSample_;
    PackedLists packed(Csr lists);
    // The verdict for a against b when a's closure is already marked in closureOfA_.
    // missedOfA and missedOfB are what surelyMissed answers for a in b and for b in a. withRare says
    // that a's rarer words are marked as well (markRareWordsShown).
    Verdict verdictAgainstMarked(std::uint32_t a, std::uint32_t markedTick, std::uint32_t b,
                                 std::uint64_t missedOfA, std::uint64_t missedOfB, bool withRare) const;
    static bool tieSurelyFails(std::uint64_t letters);
    // Finds which names show each rarer word of the entry: its words that are not frequent and that few
    // names show.
    void markRareWordsShown(std::uint32_t entry);
    // Letters of the marked entry's rarer words that b's name does not show.
    std::uint64_t rareUnfound(std::uint32_t b) const;
    std::uint32_t nextTick() const;
    // How many items of a list ahead of the one looked at their data is asked for.
    static constexpr std::size_t kItemsAhead = 12;
    // A word is a rarer word when at most this many list items lead to the names that show it.
    static constexpr std::uint64_t kRareCost = 256;

    bool stop(std::uint64_t work = 1);
    // The pulse between pieces of memory paged in: each piece is worth a look at the clock.
    auto piecePulse() {
        return [this] { return stop(kPieceWork); };
    }
    static constexpr std::uint64_t kPieceWork = 1 << 10;

    const search::FileTable& table_;
    int threshold_;
    std::function<bool(std::uint64_t)> pulse_;
    bool stopped_ = false;

    // Vocabulary: the bytes of every distinct word.
    std::string wordArena_;
    std::vector<std::uint32_t> wordStart_;
    std::vector<std::uint32_t> wordChars_;
    IdHashTable wordTable_;
    // Entries: their words in name order with their character counts, and their letters.
    BasicCsr<Occurrence> entryWords_;
    std::vector<std::uint32_t> entryLetters_;
    std::vector<std::uint32_t> entryLastFile_;
    // One bit per entry: whether searches with openOnly still want it. Small enough to stay in cache.
    std::vector<std::uint64_t> open_;
    bool isOpen(std::uint32_t entry) const { return open_[entry / 64] >> (entry % 64) & 1; }
    IdHashTable entryTable_;
    std::vector<std::uint32_t> fileEntry_;
    Csr entryFiles_;

    PackedLists subwords_;          // word -> vocabulary words inside it, itself included
    PackedLists superwords_;        // word -> vocabulary words that hold it
    PackedLists postings_;          // word -> entries that have it
    Csr signatures_;                // entry -> its signature words
    PackedLists signaturePostings_; // word, then word pair -> entries whose signature has it
    WordPairs pairs_;               // the word pairs some signature has
    PackedLists pairPostings_;      // word pair -> entries whose name shows both words
    PrunedLists prunedPairPostings_;
    PrunedLists prunedPostings_;
    PrunedLists prunedSignaturePostings_;
    std::vector<std::uint32_t> superCost_;
    // Per word, its bit among the frequent words, or -1.
    std::vector<std::int8_t> frequentBit_;
    // The searched entry's rarer words and their letters, the names that show them, and whether every
    // word of the entry is a frequent or a rarer one.
    std::vector<std::uint32_t> rareWords_;
    std::uint32_t rareChars_[64] = {};
    std::uint64_t rareTotal_ = 0;
    bool rareExact_ = false;
    ShownWords shownRare_;
    // The characters of the 64 words that let the floors count most letters.
    std::uint32_t frequentChars_[64] = {};
    // The characters of the frequent words of each set of eight bits, byte by byte.
    std::uint32_t frequentCharsByByte_[8][256] = {};

    mutable std::vector<std::uint32_t> closureOfA_;
    mutable std::vector<std::uint32_t> ownOfA_;
    // Which of a's words were found in b, for the last b.
    mutable std::vector<std::uint32_t> foundInB_;
    mutable std::uint32_t foundTick_ = 0;
    // The entry collectClosure marked last, and under which tick.
    static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
    mutable std::uint32_t markedEntry_ = kNoEntry;
    mutable std::uint32_t markedTick_ = 0;
    // Per entry, side by side so that a candidate costs one cache line: which of the 64 frequent words
    // it has as words of its own and which occur in its name, the search that last verified it, the
    // signature word that last counted it, how many signature words it showed, with the number its
    // own signature asks for, and its letters.
    struct alignas(32) Scratch {
        std::uint64_t ownFrequent = 0;
        std::uint64_t showsFrequent = 0;
        std::uint32_t seen = 0;
        std::uint32_t counted = 0;
        std::uint32_t shownStamp = 0;
        std::uint8_t shown = 0;
        std::uint8_t required = 1;
        // The entry's letters, or kManyLetters when they do not fit.
        std::uint16_t letters = 0;
    };
    static_assert(sizeof(Scratch) == 32, "a candidate costs one cache line");
    static constexpr std::uint16_t kManyLetters = 0xFFFF;
    std::uint32_t lettersOf(std::uint32_t entry) const {
        const std::uint16_t letters = scratch_[entry].letters;
        return letters != kManyLetters ? letters : entryLetters_[entry];
    }
    mutable std::vector<Scratch> scratch_;
    // Per entry, the frequent word of its own that is rarest in other names among those heavy enough
    // alone to fail it by its side, or kNoKiller; a byte an entry, so that it stays in cache where the
    // scratch records do not.
    static constexpr std::uint8_t kNoKiller = 0xFF;
    std::vector<std::uint8_t> killer_;
    // The 16 frequent words that are killers most often: bit k's place among them or -1, and per entry
    // which of them its name shows, two bytes an entry for the same reason.
    std::int8_t compactBit_[64] = {};
    std::vector<std::uint16_t> showsCompact_;
    std::uint16_t compactKillers(std::uint32_t entry) const;
    // Per entry, a bit for each of its words the frequent-word masks do not count, placed by the
    // word's characters and a hash of it; the searched entry's closure in the same bits. A bit of b's
    // that the closure lacks is a word of b's, at least that bit's floor long, that the other name
    // does not show: b's words need not be read to fail it.
    using HashedWords = std::uint16_t;
    static constexpr int kHashedFrom = 90;
    static int hashedBit(std::uint32_t word, std::uint32_t chars);
    void hashOwnWords();
    std::uint64_t hashedMissed(std::uint32_t b) const;
    std::vector<HashedWords> hashedWords_;
    mutable HashedWords hashedClosure_ = 0;
    mutable std::vector<std::uint32_t> closureWords_;
    mutable std::uint32_t tick_ = 0;
    // The last answer of firstEntryAfter, and the file it was asked for.
    mutable std::uint32_t liveFrom_ = 0;
    mutable std::int64_t liveAfter_ = 0;
};

inline void NameIndex::passingEntries(std::uint32_t entry, std::int64_t after, bool openOnly,
                                      std::vector<std::uint32_t>& out) {
    if (lettersOf(entry) == 0) return;
    const std::uint32_t seen = nextTick();
    const std::uint32_t marked = nextTick();
    collectClosure(entry, marked);
    markRareWordsShown(entry);
    // A candidate is verified once, and only if it may pass by the side through which it was found.
    const auto consider = [&](std::uint32_t other, bool bySide) {
        if (scratch_[other].seen == seen) return;
        // Most candidates fail by their own side's floor: the other floor waits until that passes.
        const std::uint64_t missedOfSide = bySide ? surelyMissed(entry, other) : surelyMissed(other, entry);
        if (!mayPassBySide(bySide ? entry : other, missedOfSide)) return;
        const std::uint64_t missedOfEntry = bySide ? missedOfSide : surelyMissed(entry, other);
        const std::uint64_t missedOfOther = bySide ? surelyMissed(other, entry) : missedOfSide;
        scratch_[other].seen = seen;
        const Verdict result = verdictAgainstMarked(entry, marked, other, missedOfEntry, missedOfOther, true);
        // On a tie, which of this name's words the other shows is still marked from the count.
        if (result == Verdict::Pass ||
            (result == Verdict::Tie && similarityMarked(entry, other, foundTick_) > threshold_))
            out.push_back(other);
    };
    const auto keep = [&](std::uint32_t other) { return isOpen(other); };
    // What deciding on an item reads lies anywhere in memory: it is asked for some items ahead.
    const auto ahead = [&](std::uint32_t other) { __builtin_prefetch(&scratch_[other]); };
    // The same, for the items that `skipped` does not pass over unread.
    const auto aheadUnless = [&](const auto& skipped) {
        return [&ahead, &skipped](std::uint32_t other) {
            if (!skipped(other)) ahead(other);
        };
    };
    // A name that misses here a frequent word of its own heavy enough alone to fail it by its side.
    const std::uint64_t shownHere = scratch_[entry].showsFrequent;
    const auto ruledOut = [&](std::uint32_t other) {
        const std::uint8_t word = killer_[other];
        return word != kNoKiller && (shownHere >> word & 1) == 0;
    };
    const auto aheadUnlessRuledOut = aheadUnless(ruledOut);
    // A name that does not show a frequent word of this one's heavy enough alone to fail it here.
    const std::uint16_t killersHere = compactKillers(entry);
    const auto missesKiller = [&](std::uint32_t other) { return (killersHere & ~showsCompact_[other]) != 0; };
    const auto aheadUnlessMissed = aheadUnless(missesKiller);
    const std::uint32_t firstLive = openOnly ? 0 : firstEntryAfter(after);
    const auto walk = [&](PrunedLists& pruned, const PackedLists& lists, std::uint32_t key, auto&& visit,
                          auto&& fetch) {
        if (openOnly)
            pruned.forEachKept(key, lists, keep, visit, fetch);
        else {
            const PackedLists::List list = lists.at(key);
            for (std::size_t k = firstLiveAfter(list, firstLive); k < list.size(); ++k) {
                if (k + kItemsAhead < list.size()) fetch(list[k + kItemsAhead]);
                visit(list[k]);
            }
        }
    };
    // Names that show this entry's signature.
    const std::uint32_t counting = nextTick();
    const std::uint8_t needed = scratch_[entry].required;
    const auto words = static_cast<std::uint32_t>(subwords_.keys());
    for (std::uint32_t word : signatures_.at(entry)) {
        if (word >= words) {
            const std::uint32_t pair = word - words;
            walk(
                prunedPairPostings_, pairPostings_, pair,
                [&](std::uint32_t other) {
                    if (!missesKiller(other)) consider(other, true);
                },
                aheadUnlessMissed);
            if (stop()) return;
            continue;
        }
        const std::uint32_t wordTick = nextTick();
        for (std::uint32_t holder : superwords_.at(word)) {
            walk(
                prunedPostings_, postings_, holder,
                [&](std::uint32_t other) {
                    if (missesKiller(other)) return;
                    Scratch& state = scratch_[other];
                    if (state.counted == wordTick) return;
                    state.counted = wordTick;
                    if (state.shownStamp != counting) {
                        state.shownStamp = counting;
                        state.shown = 0;
                    }
                    if (++state.shown == needed) consider(other, true);
                },
                aheadUnlessMissed);
            if (stop()) return;
        }
    }
    // Names whose signature this entry shows.
    const std::uint32_t showing = nextTick();
    for (std::uint32_t inner : closureWords_) {
        walk(
            prunedSignaturePostings_, signaturePostings_, inner,
            [&](std::uint32_t other) {
                if (ruledOut(other)) return;
                Scratch& state = scratch_[other];
                if (state.shownStamp != showing) {
                    state.shownStamp = showing;
                    state.shown = 0;
                }
                if (++state.shown == state.required) consider(other, false);
            },
            aheadUnlessRuledOut);
        if (stop()) return;
    }
    bool stopped = false;
    pairs_.forEachPairAmong(
        closureWords_, [&](std::uint32_t word) { return closureOfA_[word] == marked; },
        [&](std::uint32_t pair) {
            if (stopped) return;
            walk(
                prunedSignaturePostings_, signaturePostings_, words + pair,
                [&](std::uint32_t other) {
                    if (!ruledOut(other)) consider(other, false);
                },
                aheadUnlessRuledOut);
            stopped = stop();
        });
}

} // namespace compare
