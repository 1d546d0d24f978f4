#pragma once
#include "compare/Criteria.h"
#include "compare/GroupPlacer.h"
#include "compare/KeyGroups.h"
#include "compare/NameIndex.h"
#include "compare/OpenBits.h"
#include "search/LengthAhead.h"

#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace search {
struct SearchContext;
class FileTable;
} // namespace search

namespace compare {

class PassView;

// The comparison pass without visiting every pair. It lists exactly the rows of the pass over all
// pairs, in the same order and colors, because only two kinds of pair can change the list: the
// first match of a file without a row, and a partner without a row of a listed file. For each file
// it visits, in file order, only the partners that can match (same size, same sample, a name that
// can pass) and, among them, only those such a pair can still change.
class FastPass {
public:
    // How partners are found: by the indexes, by walking the later files, or whichever costs less;
    // IndexesByPairs makes every name that can have a two-word signature search it by counting,
    // IndexesByPairLists through the lists of word pairs.
    enum class Strategy { Cheaper, Indexes, Walk, IndexesByPairs, IndexesByPairLists };

    FastPass(search::SearchContext& context, const Criteria& criteria, results::ResultsModel& list,
             PassView& view, Strategy strategy = Strategy::Cheaper);
    ~FastPass();

    void run();

private:
    enum Flag : std::uint8_t { NamePass = 1, NameTie = 2, SameSize = 4, SameSample = 8 };
    struct Partner {
        std::uint32_t file;
        std::uint8_t flags;
    };

    // Both return true when the run was cancelled meanwhile.
    bool buildIndexes();
    bool findPathIdentities();
    void linkSamePaths(std::vector<std::uint32_t> ids);
    // One unit of work; hands the thread to the window about every ten microseconds of work.
    bool workAndCheckCancel(std::uint64_t units = 1);
    bool putOffSteps(qint64 worked);
    bool yieldAndCheckCancel();
    // What follows a turn the window had while the pass waited for a length; true when cancelled.
    bool afterWaitTurn();
    void syncWithList();
    void unlistAll();

    bool compareFile(std::int64_t i);
    // Whether file i's turn reads its length: it has later files to be tested with.
    bool reachesCheck(std::int64_t i) const;
    static bool hasLaterInGroup(const KeyGroups& groups, std::int64_t i);
    // What finding file i's partners through the indexes would cost, in postings walked.
    std::uint64_t groupWork(const KeyGroups& groups, std::int64_t i, bool listedOnly) const;
    std::uint64_t nameWork(std::int64_t i, bool listedOnly) const;
    bool compareWithCandidates(std::int64_t i, bool listedOnly);
    bool compareDirectly(std::int64_t i, bool listedOnly);
    using RowId = results::ResultsModel::RowId;
    void comparePair(std::int64_t i, std::int64_t j, std::uint8_t flags);
    RowId rowOfCurrent(const PairFile& file);
    using FolderNumber = results::ResultsModel::FolderNumber;
    FolderNumber folderNumber(std::int64_t file);
    std::uint8_t directFlags(std::int64_t i, std::int64_t j) const;
    // What a pair's rows show of it.
    PairMatch matchOf(std::int64_t i, std::int64_t j) const;
    void fetchPartner(std::uint32_t j) const;
    void fetchPartnerName(std::uint32_t j) const;
    const std::vector<std::uint32_t>& nameCandidates(std::int64_t i, bool listedOnly);
    // Whether the name of file i, a file with a row when listedOnly, was searched since the last change
    // of epoch: that search found every partner without a row it could.
    bool nameSearched(std::int64_t i, bool listedOnly) const;
    void findCandidates(std::uint32_t entry, std::int64_t i, bool listedOnly,
                        std::vector<std::uint32_t>& out);

    bool listed(std::int64_t file) const { return !unlisted_.isOpen(static_cast<std::size_t>(file)); }
    std::uint32_t samePathNext(std::int64_t file) const;
    void markListed(std::int64_t file);
    void closeFile(std::int64_t file);
    void passUnlisted(std::int64_t file);
    using Length = search::LengthAhead::Length;
    // What the file system says of the file's length now; read at most once between two yields.
    Length currentLength(std::int64_t file);
    // Asks for the lengths the pass will soon need, in its order: of the next files, and of the
    // partners from `at` on.
    void readAhead(std::int64_t i);
    void readPartnersAhead(std::int64_t i, std::size_t at);
    void askLikelyPartners(std::int64_t file);
    void askFoundPartners();
    void askGroupPartners(std::int64_t i, bool listedOnly);
    // Makes the lengths of files i and j known; true when the run was cancelled meanwhile.
    bool awaitLengths(std::int64_t i, std::int64_t j);

    search::SearchContext& context_;
    const search::FileTable& table_;
    Criteria criteria_;
    Strategy strategy_;
    results::ResultsModel& list_;
    PassView& view_;
    GroupPlacer placer_;
    std::int64_t files_;
    std::int64_t current_ = 0;

    std::unique_ptr<NameIndex> names_;
    KeyGroups sizes_;
    KeyGroups samples_;

    // Files naming the same path share one row, and are listed together: rings through the files of
    // each path named more than once.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> samePathNext_;
    // One bit a file: whether it is in a ring, so that most files are told without a search.
    std::vector<std::uint64_t> hasSamePath_;
    // One bit a file: whether it has no row yet; a direct walk steps from one such file to the next.
    OpenBits unlisted_;
    // Files without a row after the current one, in all and per name.
    std::int64_t unlistedAfter_ = 0;
    std::vector<std::uint32_t> entryUnlisted_;
    // Changes whenever a file is found missing or the rows are taken anew; per name, its value at the
    // name's last search.
    std::uint32_t epoch_ = 0;
    std::vector<std::uint32_t> searchedIn_;
    // The rows this pass believes the list holds; fewer means the user deleted rows meanwhile.
    std::int64_t expectedRows_ = 0;
    // The row of the current file, once known; the window may delete it when it has its turn.
    std::optional<RowId> currentRow_;
    // The list's number of each folder of the table, once asked for, and how many times the list had
    // been emptied then: the window may empty it.
    std::vector<FolderNumber> folderNumbers_;
    std::uint64_t folderNumbersOf_ = 0;

    std::unique_ptr<search::LengthAhead> lengths_;
    // How far lengths were asked for, in files of the pass and in partners, and in which round.
    std::int64_t filesAsked_ = 0;
    std::uint32_t filesAskedIn_ = 0;
    std::size_t partnersAsked_ = 0;
    std::uint32_t partnersAskedIn_ = 0;

    std::vector<std::uint32_t> entryScratch_;
    std::vector<Partner> partners_;

    // While the indexes are built the list is not looked at: nothing has been added to it yet.
    bool building_ = false;
    // While a name search runs, the list is looked at once it ends.
    bool searching_ = false;
    // The search's file, whether it looks only for files without a row, how many of the entries it
    // found so far had their files' lengths asked for, and how many files that asked for.
    std::int64_t searchFile_ = 0;
    bool searchListedOnly_ = false;
    std::size_t foundAsked_ = 0;
    std::size_t foundFilesAsked_ = 0;
    bool syncDeferred_ = false;
    QElapsedTimer clock_;
    std::uint64_t unitsSinceCheck_ = 0;
    qint64 lastStepNs_ = 0;
    // How often the window had its turn.
    std::uint64_t windowTurns_ = 0;
    // Throttle steps the building of the indexes put off, and steps since the window's last turn then.
    qint64 stepsPutOff_ = 0;
    qint64 stepsSinceTurn_ = 0;
};

} // namespace compare
