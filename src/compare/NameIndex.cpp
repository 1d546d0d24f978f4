#include "compare/NameIndex.h"

#include "compare/NormalizedName.h"
#include "search/FileTable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <xxhash.h>

namespace compare {
namespace {

std::uint32_t hash32(const void* data, std::size_t bytes) {
    return static_cast<std::uint32_t>(XXH3_64bits(data, bytes));
}

// Which lengths the words of a vocabulary have, by how they begin, so that a piece of a word that no
// vocabulary word of its length begins like is never looked up: in long words, most pieces. Words
// of two or three bytes are told by their first two bytes, longer ones by their first four, whose
// masks share slots of a table: a shared slot only makes more lengths worth a look.
class WordLengths {
public:
    template <typename Bytes>
    WordLengths(std::size_t words, Bytes&& bytesOf) : short_(1 << 16, 0), long_(kLongSlots, 0) {
        for (std::size_t word = 0; word < words; ++word) {
            const std::string_view bytes = bytesOf(static_cast<std::uint32_t>(word));
            longest_ = std::max(longest_, bytes.size());
            if (bytes.size() == 1)
                single_[byteAt(bytes, 0)] = true;
            else if (bytes.size() < 4)
                short_[twoBytes(bytes)] |= bitOf(bytes.size());
            else
                long_[slot(bytes)] |= bitOf(bytes.size());
        }
    }

    // Calls visit(length), shortest first, for every length of a vocabulary word that may begin as the
    // nonempty `rest` does and fits in it.
    template <typename Visit> void forEachStartingAt(std::string_view rest, Visit&& visit) const {
        if (single_[byteAt(rest, 0)]) visit(std::size_t{1});
        if (rest.size() < 2) return;
        for (std::uint64_t bits = short_[twoBytes(rest)]; bits != 0; bits &= bits - 1) {
            const auto length = static_cast<std::size_t>(std::countr_zero(bits));
            if (length > rest.size()) return;
            visit(length);
        }
        if (rest.size() < 4) return;
        const std::uint64_t lengths = long_[slot(rest)];
        for (std::uint64_t bits = lengths & ~kLong; bits != 0; bits &= bits - 1) {
            const auto length = static_cast<std::size_t>(std::countr_zero(bits));
            if (length > rest.size()) return;
            visit(length);
        }
        if ((lengths & kLong) != 0)
            for (std::size_t length = kLongFrom; length <= std::min(rest.size(), longest_); ++length)
                visit(length);
    }

private:
    // Lengths from this one on share the last bit.
    static constexpr std::size_t kLongFrom = 63;
    static constexpr std::uint64_t kLong = std::uint64_t{1} << kLongFrom;
    static constexpr std::size_t kLongSlots = std::size_t{1} << 17;
    static std::uint64_t bitOf(std::size_t length) { return std::uint64_t{1} << std::min(length, kLongFrom); }
    static std::size_t byteAt(std::string_view bytes, std::size_t at) {
        return static_cast<unsigned char>(bytes[at]);
    }
    static std::size_t twoBytes(std::string_view bytes) { return byteAt(bytes, 0) << 8 | byteAt(bytes, 1); }
    static std::size_t slot(std::string_view bytes) {
        std::uint32_t four = 0;
        std::memcpy(&four, bytes.data(), 4);
        return (four * 0x9E3779B1u) >> (32 - 17);
    }

    std::vector<std::uint64_t> short_;
    std::vector<std::uint64_t> long_;
    bool single_[256] = {};
    std::size_t longest_ = 0;
};

} // namespace

NameIndex::NameIndex(const search::FileTable& table, int threshold, Signatures signatures,
                     std::function<bool(std::uint64_t)> pulse)
    : table_(table), threshold_(threshold), pulse_(std::move(pulse)) {
    readNames();
    if (!stop()) findSubwords();
    if (!stop()) indexEntries(threshold, signatures);
}

void NameIndex::readNames() {
    const auto files = static_cast<std::size_t>(table_.count());
    ReadEntries read;
    if (AssignInPieces(fileEntry_, files + 1, 0u, piecePulse()) || makeRoomToRead(files, read)) return;
    std::vector<Occurrence> words;
    NormalizedName name;
    for (std::size_t file = 1; file <= files; ++file) {
        if (stop()) return;
        NormalizeNameInto(table_.name(static_cast<std::int64_t>(file)), name);
        words.clear();
        for (const NameWord& word : name.words)
            if (word.bytes > 0)
                words.push_back(Occurrence{internWord(name.word(word)), word.chars != word.bytes ? 1u : 0u});
        const std::uint32_t entry = internEntry(words, name.letters, read);
        fileEntry_[file] = entry;
        entryLastFile_[entry] = static_cast<std::uint32_t>(file);
    }
    // Every name is interned by now.
    entryTable_ = IdHashTable();
    const std::vector<std::uint32_t> readAs = numberByLastFile();
    if (stopped_) return;
    entryFiles_ = Csr::build(entryCount(), piecePulse(), [&](auto&& add) {
        for (std::size_t file = 1; file <= files; ++file)
            add(fileEntry_[file], static_cast<std::uint32_t>(file));
    });
    // Grown one name at a time, these hold up to twice what they need.
    wordArena_.shrink_to_fit();
    wordStart_.shrink_to_fit();
    wordChars_.shrink_to_fit();
    entryWords_ = BasicCsr<Occurrence>::build(entryCount(), piecePulse(), [&](auto&& add) {
        for (std::uint32_t entry = 0; entry < entryCount() && !stop(); ++entry)
            for (std::uint32_t at = read.starts[readAs[entry]]; at < read.starts[readAs[entry] + 1]; ++at)
                add(entry, read.words[at]);
    });
}

// Numbers the entries anew in the order of their last files, so that every list of entries built in
// that order is ordered by id, and the entries behind a file are those below a number. Answers which
// entry each was while the names were read.
std::vector<std::uint32_t> NameIndex::numberByLastFile() {
    const std::uint32_t entries = entryCount();
    std::vector<std::uint32_t> readAs;
    readAs.reserve(entries);
    std::vector<std::uint32_t> renumbered(entries);
    for (std::size_t file = 1; file < fileEntry_.size(); ++file)
        if (!stop() && entryLastFile_[fileEntry_[file]] == file) {
            renumbered[fileEntry_[file]] = static_cast<std::uint32_t>(readAs.size());
            readAs.push_back(fileEntry_[file]);
        }
    if (stopped_) return readAs;
    for (std::size_t file = 1; file < fileEntry_.size(); ++file)
        fileEntry_[file] = renumbered[fileEntry_[file]];
    pairSample_.clear();
    for (std::uint32_t entry = 0; entry < entries; entry += kPairSampling)
        pairSample_.push_back(renumbered[entry]);
    std::vector<std::uint32_t> letters(entries);
    std::vector<std::uint32_t> lastFile(entries);
    for (std::uint32_t entry = 0; entry < entries; ++entry) {
        letters[entry] = entryLetters_[readAs[entry]];
        lastFile[entry] = entryLastFile_[readAs[entry]];
    }
    entryLetters_ = std::move(letters);
    entryLastFile_ = std::move(lastFile);
    return readAs;
}

// Grown a name at a time, the table and lists of names would now and then be copied whole into twice
// the room, tens of megabytes at once near a million files. Room for all is made first: the table is
// written a piece at a time, and the lists are only reserved, to be paged in as they fill. A name of
// n bytes holds at most (n + 1) / 2 words. The words are far fewer than the names, and their table
// grows as it goes.
bool NameIndex::makeRoomToRead(std::size_t files, ReadEntries& read) {
    std::size_t nameBytes = 0;
    for (std::size_t file = 1; file <= files; ++file)
        nameBytes += table_.name(static_cast<std::int64_t>(file)).size();
    read.words.reserve((nameBytes + files) / 2);
    read.starts.reserve(files + 1);
    entryLetters_.reserve(files);
    entryLastFile_.reserve(files);
    return entryTable_.reserveEmpty(files, piecePulse());
}

std::uint32_t NameIndex::internWord(std::string_view bytes) {
    const std::uint32_t hash = hash32(bytes.data(), bytes.size());
    const std::uint32_t found =
        wordTable_.find(hash, [&](std::uint32_t id) { return wordBytes(id) == bytes; });
    if (found != IdHashTable::kNone) return found;
    if (wordStart_.empty()) wordStart_.push_back(0);
    const auto id = static_cast<std::uint32_t>(wordStart_.size() - 1);
    wordArena_.append(bytes);
    wordStart_.push_back(static_cast<std::uint32_t>(wordArena_.size()));
    wordChars_.push_back(CountChars(bytes, true));
    wordTable_.add(hash, id, piecePulse());
    return id;
}

std::uint32_t NameIndex::internEntry(const std::vector<Occurrence>& words, std::uint32_t letters,
                                     ReadEntries& read) {
    const std::uint32_t hash = words.empty() ? 0 : hash32(words.data(), words.size() * sizeof(Occurrence));
    const std::uint32_t found = entryTable_.find(hash, [&](std::uint32_t id) {
        const std::span<const Occurrence> stored{read.words.data() + read.starts[id],
                                                 read.words.data() + read.starts[id + 1]};
        return stored.size() == words.size() &&
               (words.empty() ||
                std::memcmp(stored.data(), words.data(), words.size() * sizeof(Occurrence)) == 0);
    });
    if (found != IdHashTable::kNone) return found;
    const auto id = entryCount();
    read.words.insert(read.words.end(), words.begin(), words.end());
    read.starts.push_back(static_cast<std::uint32_t>(read.words.size()));
    entryLetters_.push_back(letters);
    entryLastFile_.push_back(0);
    entryTable_.add(hash, id);
    return id;
}

std::span<const NameIndex::Occurrence> NameIndex::wordsOf(std::uint32_t entry) const {
    return entryWords_.at(entry);
}

std::string_view NameIndex::wordBytes(std::uint32_t word) const {
    return std::string_view(wordArena_).substr(wordStart_[word], wordStart_[word + 1] - wordStart_[word]);
}

void NameIndex::findSubwords() {
    const std::size_t words = wordStart_.empty() ? 0 : wordStart_.size() - 1;
    const WordLengths lengths(words, [this](std::uint32_t word) { return wordBytes(word); });
    std::vector<std::uint32_t> inside;
    Csr subwords = Csr::build(words, piecePulse(), [&](auto&& add) {
        for (std::size_t word = 0; word < words; ++word) {
            if (stop()) return;
            const std::string_view bytes = wordBytes(static_cast<std::uint32_t>(word));
            inside.clear();
            for (std::size_t from = 0; from < bytes.size(); ++from)
                lengths.forEachStartingAt(bytes.substr(from), [&](std::size_t length) {
                    const std::string_view piece = bytes.substr(from, length);
                    const std::uint32_t id =
                        wordTable_.find(hash32(piece.data(), piece.size()),
                                        [&](std::uint32_t stored) { return wordBytes(stored) == piece; });
                    if (id != IdHashTable::kNone) inside.push_back(id);
                });
            std::sort(inside.begin(), inside.end());
            inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
            for (std::uint32_t id : inside)
                add(word, id);
        }
    });
    wordTable_ = IdHashTable();
    // A build cut short leaves lists that were counted but not filled: nothing may read them.
    if (stopped_) return;
    // Both lists hold word ids, which three bytes hold as a rule: packed, they cost a quarter less.
    subwords_ = packed(std::move(subwords));
    Csr superwords = Csr::build(words, piecePulse(), [&](auto&& add) {
        for (std::size_t word = 0; word < words; ++word)
            for (std::uint32_t inner : subwords_.at(word))
                add(inner, static_cast<std::uint32_t>(word));
    });
    if (stopped_) return;
    superwords_ = packed(std::move(superwords));
    closureOfA_.assign(words, 0);
    ownOfA_.assign(words, 0);
    foundInB_.assign(words, 0);
}

void NameIndex::indexEntries(int threshold, Signatures preference) {
    const std::size_t words = subwords_.keys();
    // Each entry once in the postings of each of its distinct words.
    std::vector<std::uint32_t> lastEntry(words, IdHashTable::kNone);
    postings_ = packed(Csr::build(words, piecePulse(), [&](auto&& add) {
        std::fill(lastEntry.begin(), lastEntry.end(), IdHashTable::kNone);
        forEachEntryByLastFile([&](std::uint32_t entry) {
            for (const Occurrence& own : wordsOf(entry))
                if (lastEntry[own.word] != entry) {
                    lastEntry[own.word] = entry;
                    add(own.word, entry);
                }
        });
    }));
    if (stopped_) return;
    // Four bytes a word: no list of names comes near 2^32 items, and a sum that did would stop there.
    superCost_.assign(words, 0);
    for (std::size_t word = 0; word < words; ++word)
        for (std::uint32_t inner : subwords_.at(word))
            superCost_[inner] = static_cast<std::uint32_t>(std::min<std::uint64_t>(
                std::uint64_t{superCost_[inner]} + postings_.at(word).size(), 0xFFFFFFFFu));

    chooseSignatures(threshold, preference);
    if (stopped_) return;
    maskFrequentWords();
    signaturePostings_ = packed(Csr::build(words + pairs_.count(), piecePulse(), [&](auto&& add) {
        forEachEntryByLastFile([&](std::uint32_t entry) {
            for (std::uint32_t word : signatures_.at(entry))
                add(word, entry);
        });
    }));
    pairs_.dropLookup();
    // Below this threshold a candidate's long words seldom fail it alone: the bits cost more than they save.
    if (threshold >= kHashedFrom) hashOwnWords();
    // From here on the scratch records tell the letters, unless a name has too many for them.
    if (std::none_of(scratch_.begin(), scratch_.end(),
                     [](const Scratch& state) { return state.letters == kManyLetters; }))
        entryLetters_ = std::vector<std::uint32_t>();
    restoreAll(0);
}

void NameIndex::restoreAll(std::int64_t after) {
    open_.assign((entryCount() + 63) / 64, 0);
    for (std::uint32_t entry = firstEntryAfter(after); entry < entryCount(); ++entry)
        open_[entry / 64] |= std::uint64_t{1} << (entry % 64);
    prunedPostings_.reset(postings_);
    prunedSignaturePostings_.reset(signaturePostings_);
    prunedPairPostings_.reset(pairPostings_);
}

void NameIndex::forgetEntriesUpTo(std::int64_t after) {
    const std::uint32_t firstWanted = firstEntryAfter(after);
    const auto wanted = [&](std::uint32_t entry) { return entry >= firstWanted; };
    // The lists of entries are ordered by last file, so the entries forgotten lead each list. Each
    // structure moves many megabytes: the window may have its turn between them.
    constexpr std::uint64_t kCompactionWork = 1 << 10;
    prunedPostings_.keepTails(postings_, wanted);
    if (stop(kCompactionWork)) return;
    prunedSignaturePostings_.keepTails(signaturePostings_, wanted);
    if (stop(kCompactionWork)) return;
    prunedPairPostings_.keepTails(pairPostings_, wanted);
    if (stop(kCompactionWork)) return;
    signatures_.keepLists(wanted);
    if (stop(kCompactionWork)) return;
    entryFiles_.keepLists(wanted);
    if (stop(kCompactionWork)) return;
    entryWords_.keepLists(wanted);
}

bool NameIndex::stop(std::uint64_t work) {
    if (!stopped_ && pulse_ && pulse_(work)) stopped_ = true;
    return stopped_;
}

PackedLists NameIndex::packed(Csr lists) {
    return PackedLists(std::move(lists), [this] { return stop(PackedLists::kPulseItems); });
}

std::uint32_t NameIndex::firstEntryAfter(std::int64_t after) const {
    // The pass asks for one file after the other: from the last answer, the way on is short.
    if (after < liveAfter_) liveFrom_ = 0;
    while (liveFrom_ < entryCount() && entryLastFile_[liveFrom_] <= after)
        ++liveFrom_;
    liveAfter_ = after;
    return liveFrom_;
}

std::uint32_t NameIndex::nextTick() const {
    if (tick_ == 0xFFFFFFFEu) {
        std::fill(closureOfA_.begin(), closureOfA_.end(), 0);
        std::fill(ownOfA_.begin(), ownOfA_.end(), 0);
        for (Scratch& state : scratch_)
            state.seen = state.counted = state.shownStamp = 0;
        tick_ = 0;
        markedEntry_ = kNoEntry;
    }
    return ++tick_;
}

void NameIndex::collectClosure(std::uint32_t entry, std::uint32_t tick) const {
    markedEntry_ = entry;
    markedTick_ = tick;
    for (const Occurrence& own : wordsOf(entry))
        ownOfA_[own.word] = tick;
    closureWords_.clear();
    for (const Occurrence& own : wordsOf(entry))
        for (std::uint32_t inner : subwords_.at(own.word))
            if (closureOfA_[inner] != tick) {
                closureOfA_[inner] = tick;
                closureWords_.push_back(inner);
            }
    hashedClosure_ = 0;
    if (hashedWords_.empty()) return;
    for (std::uint32_t inner : closureWords_) {
        const int bit = hashedBit(inner, wordChars_[inner]);
        if (bit >= 0) hashedClosure_ |= static_cast<HashedWords>(1u << bit);
    }
}

} // namespace compare
