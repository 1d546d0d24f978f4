#pragma once
#include "compare/Csr.h"
#include "compare/IdHashTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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
// Candidates come from a prefix of each entry's words, cheapest first, weighing more than
// (100 - T) % of its letters: a pair whose similarity reaches T has a word of one prefix inside
// the other name. The decision itself is exact, in integers; the floating-point similarity only
// decides a pair that lies exactly on the threshold.
class NameIndex {
public:
    enum class Verdict : std::uint8_t { Fail, Pass, Tie };

    struct Candidate {
        std::uint32_t entry;
        Verdict verdict;
    };

    NameIndex(const search::FileTable& table, int threshold);

    std::uint32_t entryOf(std::int64_t file) const { return fileEntry_[static_cast<std::size_t>(file)]; }
    std::span<const std::uint32_t> filesOf(std::uint32_t entry) const { return entryFiles_.at(entry); }
    std::uint32_t entryCount() const { return static_cast<std::uint32_t>(entryLetters_.size()); }

    // The name criterion for a pair of files, the earlier one first.
    bool namesPass(std::int64_t first, std::int64_t second) const;
    // The exact verdict for two entries.
    Verdict verdict(std::uint32_t a, std::uint32_t b) const;
    // A tie decided by the floating-point similarity, earlier file first.
    bool tiePasses(std::int64_t first, std::int64_t second) const;

    // Every entry, the entry itself included, whose names pass or tie against this one, among the
    // entries that have a file after `after` and that `wanted` accepts.
    template <typename Wanted>
    void passingEntries(std::uint32_t entry, std::int64_t after, Wanted&& wanted,
                        std::vector<Candidate>& out) const;

    // The postings passingEntries would walk for this entry.
    std::uint64_t candidateWork(std::uint32_t entry) const;

    std::size_t memoryBytes() const;

private:
    struct Occurrence {
        std::uint32_t word;
        std::uint32_t chars;
    };

    void readNames();
    std::uint32_t internWord(std::string_view bytes);
    std::uint32_t internEntry(const std::vector<Occurrence>& words, std::uint32_t letters);
    void findSubwords();
    void indexEntries(int threshold);
    std::span<const Occurrence> wordsOf(std::uint32_t entry) const;
    std::string_view wordBytes(std::uint32_t word) const;
    // Marks every vocabulary word inside a word of the entry.
    void stampClosure(std::uint32_t entry, std::vector<std::uint32_t>& stamps, std::uint32_t tick) const;
    // The letters of the entry's words that are marked.
    std::uint64_t foundLetters(std::uint32_t entry, const std::vector<std::uint32_t>& stamps,
                               std::uint32_t tick) const;
    // The verdict for a against b when a's closure is already marked in closureOfA_.
    Verdict verdictAgainstMarked(std::uint32_t a, std::uint32_t markedTick, std::uint32_t b) const;
    std::uint32_t nextTick() const;

    const search::FileTable& table_;
    int threshold_;

    // Vocabulary: the bytes of every distinct word.
    std::string wordArena_;
    std::vector<std::uint32_t> wordStart_;
    IdHashTable wordTable_;
    // Entries: their words in name order with their character counts, and their letters.
    std::vector<Occurrence> entryWords_;
    std::vector<std::uint32_t> entryWordStart_;
    std::vector<std::uint32_t> entryLetters_;
    std::vector<std::uint32_t> entryLastFile_;
    IdHashTable entryTable_;
    std::vector<std::uint32_t> fileEntry_;
    Csr entryFiles_;

    Csr subwords_;       // word -> vocabulary words inside it, itself included
    Csr superwords_;     // word -> vocabulary words that hold it
    Csr postings_;       // word -> entries that have it
    Csr prefixPostings_; // word -> entries whose prefix has it
    Csr prefixes_;       // entry -> its prefix words
    std::vector<std::uint64_t> superCost_;

    mutable std::vector<std::uint32_t> closureOfA_;
    mutable std::vector<std::uint32_t> closureOfB_;
    mutable std::vector<std::uint32_t> entryStamp_;
    mutable std::uint32_t tick_ = 0;
};

template <typename Wanted>
void NameIndex::passingEntries(std::uint32_t entry, std::int64_t after, Wanted&& wanted,
                               std::vector<Candidate>& out) const {
    if (entryLetters_[entry] == 0) return;
    const std::uint32_t seen = nextTick();
    const std::uint32_t marked = nextTick();
    stampClosure(entry, closureOfA_, marked);
    const auto consider = [&](std::uint32_t other) {
        if (entryStamp_[other] == seen) return;
        entryStamp_[other] = seen;
        if (entryLastFile_[other] <= after || !wanted(other)) return;
        const Verdict result = verdictAgainstMarked(entry, marked, other);
        if (result != Verdict::Fail) out.push_back(Candidate{other, result});
    };
    for (std::uint32_t word : prefixes_.at(entry))
        for (std::uint32_t holder : superwords_.at(word))
            for (std::uint32_t other : postings_.at(holder))
                consider(other);
    for (const Occurrence& own : wordsOf(entry))
        for (std::uint32_t inner : subwords_.at(own.word))
            for (std::uint32_t other : prefixPostings_.at(inner))
                consider(other);
}

} // namespace compare
