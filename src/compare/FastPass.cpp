#include "compare/FastPass.h"

#include "compare/ContentSample.h"

#include "compare/NameSimilarity.h"
#include "compare/PairTest.h"
#include "compare/PassView.h"
#include "compare/SamePaths.h"
#include "platform/FileSystem.h"
#include "platform/FreeMemory.h"
#include "results/ResultsModel.h"
#include "search/SearchContext.h"
#include "search/TimedSteps.h"

#include <algorithm>

namespace compare {
namespace {

// Work between two throttle steps, the same as in collection.
constexpr qint64 kStepNs = search::TimedSteps::kStepNs;
constexpr std::uint64_t kUnitsPerClockRead = 16;
// Steps between two turns of the window while steps are put off: the pace of the fastest setting.
constexpr qint64 kStepsPerTurn = 6400;
// A direct pair test costs about this many postings walked.
constexpr std::uint64_t kDirectCost = 4;
// How many partners ahead their data is asked for: first the entries, then what they point to.
constexpr std::size_t kFetchFar = 16;
constexpr std::size_t kFetchNear = 8;
constexpr std::int64_t kFetchFiles = 8;
// How many times in a pass the name index gives back the room of names no later file can match.
constexpr std::int64_t kForgetSteps = 16;
// How far ahead lengths are asked for, in files of the pass and in partners of one file; more is
// asked once half of that is used.
constexpr std::int64_t kFilesAhead = 256;
constexpr std::size_t kPartnersAhead = 256;
constexpr std::size_t kLikelyPartners = 4;

} // namespace

FastPass::FastPass(search::SearchContext& context, const Criteria& criteria, results::ResultsModel& list,
                   PassView& view, Strategy strategy)
    : context_(context), table_(context.table), criteria_(criteria), strategy_(strategy), list_(list),
      view_(view), placer_(list, view), files_(context.table.count()) {}

FastPass::~FastPass() = default;

bool FastPass::buildIndexes() {
    search::LengthAhead::FromMemory fromMemory;
    if (context_.host.lengthsFromMemory())
        fromMemory = [this](std::int64_t file) {
            return context_.host.currentLength(table_.folder(file), table_.name(file),
                                               table_.root(file).size());
        };
    lengths_ = std::make_unique<search::LengthAhead>(
        table_,
        platform::WaitTurns{[this] { context_.host.processEvents(); },
                            [this] { return context_.flags.cancelled; }},
        std::move(fromMemory));
    if (findPathIdentities()) return true;
    if (criteria_.names) {
        const NameIndex::Signatures signatures =
            strategy_ == Strategy::IndexesByPairs       ? NameIndex::Signatures::PairsWherePossible
            : strategy_ == Strategy::IndexesByPairLists ? NameIndex::Signatures::PairListsWherePossible
                                                        : NameIndex::Signatures::Cheaper;
        names_ = std::make_unique<NameIndex>(table_, criteria_.nameThreshold, signatures,
                                             [this](std::uint64_t work) {
                                                 askFoundPartners();
                                                 return workAndCheckCancel(work);
                                             });
        if (names_->stopped()) return true;
    }
    if (criteria_.sizes) {
        const std::int64_t minBytes = SizeThresholdBytes(criteria_);
        const bool built = sizes_.build<std::int64_t>(
            files_,
            [&](std::int64_t file) -> std::optional<std::int64_t> {
                const std::int64_t size = table_.size(file);
                return size > minBytes ? std::optional<std::int64_t>(size) : std::nullopt;
            },
            [this] { return workAndCheckCancel(); });
        if (!built) return true;
    }
    if (criteria_.content) {
        using Digest = std::pair<std::uint64_t, std::uint64_t>;
        const bool built = samples_.build<Digest>(
            files_,
            [&](std::int64_t file) -> std::optional<Digest> {
                const SampleDigest sample = table_.sample(file);
                return sample.zero ? std::nullopt : std::optional<Digest>(Digest{sample.low, sample.high});
            },
            [this] { return workAndCheckCancel(); });
        if (!built) return true;
    }
    unlistAll();
    return false;
}

bool FastPass::findPathIdentities() {
    std::vector<std::uint32_t> ids;
    const auto pulse = [this](std::uint64_t work) { return workAndCheckCancel(work); };
    if (FindSamePaths(table_, pulse, ids)) return true;
    if (!ids.empty()) linkSamePaths(std::move(ids));
    return false;
}

// A ring through the files of each path named more than once, so listing one closes all of them.
// Only those files are kept, as (file, next file of the ring) in file order.
void FastPass::linkSamePaths(std::vector<std::uint32_t> ids) {
    std::vector<std::uint8_t> repeated(static_cast<std::size_t>(files_ + 1), 0);
    for (std::int64_t file = 1; file <= files_; ++file)
        if (ids[static_cast<std::size_t>(file)] != file) repeated[ids[static_cast<std::size_t>(file)]] = 1;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> byPath;
    for (std::int64_t file = 1; file <= files_; ++file) {
        const std::uint32_t path = ids[static_cast<std::size_t>(file)];
        if (path != file || repeated[path]) byPath.emplace_back(path, static_cast<std::uint32_t>(file));
    }
    std::sort(byPath.begin(), byPath.end());
    samePathNext_.clear();
    for (std::size_t at = 0; at < byPath.size(); ++at) {
        const bool lastOfPath = at + 1 == byPath.size() || byPath[at + 1].first != byPath[at].first;
        samePathNext_.emplace_back(byPath[at].second, lastOfPath ? byPath[at].first : byPath[at + 1].second);
    }
    std::sort(samePathNext_.begin(), samePathNext_.end());
    samePathNext_.shrink_to_fit();
    hasSamePath_.assign(static_cast<std::size_t>(files_ / 64 + 1), 0);
    for (const auto& [file, next] : samePathNext_)
        hasSamePath_[file / 64] |= std::uint64_t{1} << (file % 64);
}

// The next file of the ring of a path named more than once, or 0.
std::uint32_t FastPass::samePathNext(std::int64_t file) const {
    const auto bit = static_cast<std::size_t>(file);
    if (hasSamePath_.empty() || (hasSamePath_[bit / 64] >> (bit % 64) & 1) == 0) return 0;
    const auto found = std::lower_bound(samePathNext_.begin(), samePathNext_.end(),
                                        std::pair{static_cast<std::uint32_t>(file), std::uint32_t{0}});
    return found != samePathNext_.end() && found->first == file ? found->second : 0;
}

void FastPass::closeFile(std::int64_t file) {
    unlisted_.close(static_cast<std::size_t>(file));
    if (file > current_) passUnlisted(file);
    sizes_.close(file);
    samples_.close(file);
}

// A file without a row after the current one is one less: it got a row, or the pass came to it.
void FastPass::passUnlisted(std::int64_t file) {
    --unlistedAfter_;
    // An entry without such files can never again be the partner of a file with a row.
    if (names_ && --entryUnlisted_[names_->entryOf(file)] == 0) names_->closeEntry(names_->entryOf(file));
}

void FastPass::markListed(std::int64_t file) {
    if (listed(file)) return;
    const std::uint32_t next = samePathNext_.empty() ? 0 : samePathNext(file);
    if (next == 0) {
        closeFile(file);
        return;
    }
    std::int64_t member = file;
    do {
        closeFile(member);
        member = samePathNext(member);
    } while (member != file);
}

// Every file without a row, as at the start of a pass.
void FastPass::unlistAll() {
    unlisted_.reset(static_cast<std::size_t>(files_ + 2));
    unlisted_.close(0);
    unlistedAfter_ = files_ - current_;
    sizes_.reopenAll();
    samples_.reopenAll();
    ++epoch_;
    if (!names_) return;
    names_->restoreAll(current_);
    searchedIn_.resize(names_->entryCount(), 0);
    entryUnlisted_.assign(names_->entryCount(), 0);
    for (std::int64_t file = current_ + 1; file <= files_; ++file)
        ++entryUnlisted_[names_->entryOf(file)];
}

// Rows the user deleted while the pass yielded are gone: their files are unlisted again.
void FastPass::syncWithList() {
    if (list_.count() == expectedRows_) return;
    expectedRows_ = list_.count();
    unlistAll();
    for (std::int64_t file = 1; file <= files_; ++file)
        if (list_.FindResultRow(table_.path(file)) != -1) markListed(file);
}

FastPass::Length FastPass::currentLength(std::int64_t file) {
    const Length known = lengths_->known(file);
    // A missing file is a pair that did not list its partner: what a search listed may be incomplete.
    if (known == Length::Missing) ++epoch_;
    return known;
}

void FastPass::readAhead(std::int64_t i) {
    if (!lengths_->readsAhead()) return;
    if (filesAskedIn_ != lengths_->round()) filesAsked_ = i - 1;
    filesAskedIn_ = lengths_->round();
    if (filesAsked_ >= i + kFilesAhead / 2) return;
    const std::int64_t end = std::min(i + kFilesAhead, files_ - 1);
    for (std::int64_t file = std::max(filesAsked_ + 1, i); file <= end; ++file) {
        if (!reachesCheck(file)) continue;
        lengths_->ask(file);
        askLikelyPartners(file);
    }
    lengths_->send();
    filesAsked_ = end;
}

// The partners a file's turn will most likely test, found without a search: the next files of its
// size and sample groups and of its name.
void FastPass::askLikelyPartners(std::int64_t file) {
    const auto askFirst = [this, file](std::span<const std::uint32_t> later) {
        for (const std::uint32_t partner : later.first(std::min(later.size(), kLikelyPartners)))
            if (!listed(file) || !listed(partner)) lengths_->ask(partner);
    };
    if (sizes_.has(file)) askFirst(sizes_.after(file));
    if (samples_.has(file)) askFirst(samples_.after(file));
    if (names_) {
        const auto named = names_->filesOf(names_->entryOf(file));
        askFirst(
            {std::upper_bound(named.begin(), named.end(), static_cast<std::uint32_t>(file)), named.end()});
    }
}

// The file's size and sample partners are read while its name is searched.
void FastPass::askGroupPartners(std::int64_t i, bool listedOnly) {
    if (!names_ || !lengths_->readsAhead()) return;
    const auto askFirst = [&](const KeyGroups& groups) {
        if (!groups.has(i)) return;
        const auto later = groups.after(i);
        for (const std::uint32_t j : later.first(std::min(later.size(), kPartnersAhead)))
            if (!listedOnly || !listed(j)) lengths_->ask(j, true);
    };
    askFirst(sizes_);
    askFirst(samples_);
    lengths_->send(true);
}

// The partners a name search found so far are asked for while it goes on, so that their lengths are
// read meanwhile, not once the pass tests the first of them.
void FastPass::askFoundPartners() {
    if (!searching_ || !lengths_->readsAhead() || foundAsked_ >= entryScratch_.size()) return;
    for (; foundAsked_ < entryScratch_.size(); ++foundAsked_) {
        const auto files = names_->filesOf(entryScratch_[foundAsked_]);
        for (auto at = std::upper_bound(files.begin(), files.end(), static_cast<std::uint32_t>(searchFile_));
             at != files.end() && foundFilesAsked_ < kPartnersAhead; ++at)
            if (!searchListedOnly_ || !listed(*at)) {
                lengths_->ask(*at, true);
                ++foundFilesAsked_;
            }
    }
    lengths_->send(true);
}

void FastPass::readPartnersAhead(std::int64_t i, std::size_t at) {
    if (!lengths_->readsAhead()) return;
    if (partnersAskedIn_ != lengths_->round()) partnersAsked_ = at;
    partnersAskedIn_ = lengths_->round();
    if (partnersAsked_ >= at + kPartnersAhead / 2 || partnersAsked_ >= partners_.size()) return;
    const std::size_t end = std::min(at + kPartnersAhead, partners_.size());
    // One run for them all: its answers come one by one, the first at once.
    for (std::size_t next = std::max(partnersAsked_, at); next < end; ++next)
        if (!listed(i) || !listed(partners_[next].file)) lengths_->ask(partners_[next].file, true);
    lengths_->send(true);
    partnersAsked_ = end;
}

bool FastPass::awaitLengths(std::int64_t i, std::int64_t j) {
    while (!lengths_->has(i) || !lengths_->has(j)) {
        const std::uint64_t turns = lengths_->turnsWaited();
        if (!lengths_->await(i) || !lengths_->await(j)) return true;
        if (lengths_->turnsWaited() != turns && afterWaitTurn()) return true;
    }
    return false;
}

// The window handles its events while a length is slow to come, but its turns there are not the
// throttle's: answers are read again only when rows went meanwhile, as they do when their files are
// deleted. Otherwise a disk slower than the window's turns would have every answer read again for good.
bool FastPass::afterWaitTurn() {
    if (context_.flags.cancelled) return true;
    currentRow_.reset();
    if (list_.count() != expectedRows_) lengths_->forget();
    syncWithList();
    return false;
}

bool FastPass::yieldAndCheckCancel() {
    context_.throttle.ThrottleStep();
    // The counter starts again at 1 when the step handed the thread to the window.
    if (context_.throttle.counter() != 1 && !context_.flags.paused) return context_.flags.cancelled;
    ++windowTurns_;
    search::PauseWait(context_.host, context_.flags);
    if (context_.flags.cancelled) return true;
    // What the file system says is read again after the window had its turn, and rows it deleted are gone.
    lengths_->forget();
    currentRow_.reset();
    // Rows deleted while a name search runs are taken in when it ends, and it runs again.
    if (searching_)
        syncDeferred_ = true;
    else if (!building_)
        syncWithList();
    return false;
}

bool FastPass::workAndCheckCancel(std::uint64_t units) {
    unitsSinceCheck_ += units;
    if (unitsSinceCheck_ < kUnitsPerClockRead) return false;
    unitsSinceCheck_ = 0;
    // One throttle step for every slice of time worked, however the work was cut up; the time the
    // window and the throttle's sleep took is no work and owes no steps.
    const qint64 worked = clock_.nsecsElapsed() - lastStepNs_;
    if (worked < kStepNs) return false;
    if (building_ && context_.host.cpuUsage() < 100) return putOffSteps(worked);
    const std::uint64_t turns = windowTurns_;
    // Steps put off while the indexes were built are paid along, at most one per step of work.
    const qint64 own = worked / kStepNs;
    const qint64 owed = std::min<qint64>(own, stepsPutOff_);
    qint64 taken = 0;
    while (taken < own + owed && windowTurns_ == turns) {
        if (yieldAndCheckCancel()) return true;
        ++taken;
    }
    stepsPutOff_ -= std::max<qint64>(taken - own, 0);
    // Work short of a whole step counts towards the next one.
    lastStepNs_ = clock_.nsecsElapsed() - (windowTurns_ == turns ? worked % kStepNs : 0);
    return false;
}

// Below full speed, building the indexes would hold the bar at nought and the list empty through
// most of the sleeps: their steps are put off until the rows come, and the window has its turns
// meanwhile as at full speed, without sleeping.
bool FastPass::putOffSteps(qint64 worked) {
    stepsPutOff_ += worked / kStepNs;
    stepsSinceTurn_ += worked / kStepNs;
    lastStepNs_ = clock_.nsecsElapsed() - worked % kStepNs;
    if (stepsSinceTurn_ < kStepsPerTurn) return false;
    stepsSinceTurn_ = 0;
    ++windowTurns_;
    context_.host.processEvents();
    search::PauseWait(context_.host, context_.flags);
    lastStepNs_ = clock_.nsecsElapsed();
    return context_.flags.cancelled;
}

void FastPass::run() {
    if (files_ < 2) return;
    // Rows keep their names in the table's buffer instead of copies of their own.
    list_.lendNames(table_.names());
    clock_.start();
    building_ = true;
    const bool cancelled = buildIndexes();
    building_ = false;
    if (cancelled) return;
    // What building the indexes needed only for a while goes back before the rows come.
    platform::ReturnFreeMemory();
    // Which files have rows is known from here on, rows found in the list at the start included.
    syncWithList();
    if (yieldAndCheckCancel()) return;
    for (std::int64_t i = 1; i < files_; ++i) {
        current_ = i;
        currentRow_.reset();
        // A file's group lies anywhere in the groups' arrays: it is fetched a few files ahead.
        if (i + kFetchFiles < files_) {
            sizes_.prefetchAfter(i + kFetchFiles);
            samples_.prefetchAfter(i + kFetchFiles);
        }
        if (!listed(i)) passUnlisted(i);
        readAhead(i);
        view_.setProgress(static_cast<float>(static_cast<double>(i) / static_cast<double>(files_) * 100.0));
        if (workAndCheckCancel() || compareFile(i)) return;
        if (names_ && i % std::max<std::int64_t>(files_ / kForgetSteps, 1) == 0) {
            names_->forgetEntriesUpTo(i);
            platform::ReturnFreeMemory();
        }
    }
}

// Compares file i with every later file that can change the list; true when the run was cancelled.
bool FastPass::compareFile(std::int64_t i) {
    if (!reachesCheck(i)) return false;
    if (awaitLengths(i, i)) return true;
    // The window may have had its turn while the length was read.
    if (!reachesCheck(i)) return false;
    const bool wasListed = listed(i);
    const std::uint64_t candidateWork =
        nameWork(i, wasListed) + groupWork(sizes_, i, wasListed) + groupWork(samples_, i, wasListed);
    // A file that cannot be read now matches nothing.
    if (currentLength(i) == Length::Missing) return false;
    const auto directWork = static_cast<std::uint64_t>(wasListed ? unlistedAfter_ : files_ - i) * kDirectCost;
    const bool walk =
        strategy_ == Strategy::Walk || (strategy_ == Strategy::Cheaper && directWork < candidateWork);
    return walk ? compareDirectly(i, wasListed) : compareWithCandidates(i, wasListed);
}

// Without names, a file with no later file of its size or sample has no pair to test: the file
// system is not asked about it.
bool FastPass::reachesCheck(std::int64_t i) const {
    if (listed(i) && unlistedAfter_ == 0) return false;
    if (!criteria_.names && !criteria_.sizes && !criteria_.content) return false;
    return names_ || hasLaterInGroup(sizes_, i) || hasLaterInGroup(samples_, i);
}

bool FastPass::hasLaterInGroup(const KeyGroups& groups, std::int64_t i) {
    return groups.has(i) && !groups.after(i).empty();
}

// A listed file is offered only the files of its group without a row, which are at most the files
// without a row after it; the rest of the group is passed over 4,096 files to a summary word.
std::uint64_t FastPass::groupWork(const KeyGroups& groups, std::int64_t i, bool listedOnly) const {
    if (!groups.has(i)) return 0;
    const std::uint64_t later = groups.after(i).size();
    if (!listedOnly) return later;
    return std::min(later, static_cast<std::uint64_t>(unlistedAfter_)) + later / 4096;
}

// A listed file whose name was searched since the last missing file or deletion searches nothing.
std::uint64_t FastPass::nameWork(std::int64_t i, bool listedOnly) const {
    if (!names_) return 0;
    if (nameSearched(i, listedOnly)) return 0;
    return names_->candidateWork(names_->entryOf(i));
}

std::uint8_t FastPass::directFlags(std::int64_t i, std::int64_t j) const {
    std::uint8_t flags = 0;
    if (names_) {
        const NameIndex::Verdict verdict = names_->verdict(names_->entryOf(i), names_->entryOf(j));
        flags |= verdict == NameIndex::Verdict::Pass  ? NamePass
                 : verdict == NameIndex::Verdict::Tie ? NameTie
                                                      : 0;
    }
    if (sizes_.has(i) && sizes_.has(j) && table_.size(i) == table_.size(j)) flags |= SameSize;
    if (samples_.has(i) && samples_.has(j) && table_.sample(i) == table_.sample(j)) flags |= SameSample;
    return flags;
}

bool FastPass::compareDirectly(std::int64_t i, bool listedOnly) {
    for (std::int64_t j = listedOnly ? unlisted_.find(static_cast<std::size_t>(i + 1)) : i + 1; j <= files_;
         j = listedOnly ? unlisted_.find(static_cast<std::size_t>(j + 1)) : j + 1) {
        if (workAndCheckCancel(kDirectCost)) return true;
        if (listed(i) && listed(j)) continue;
        const std::uint8_t flags = directFlags(i, j);
        if (flags == 0) continue;
        if (awaitLengths(i, j)) return true;
        if (!(listed(i) && listed(j))) comparePair(i, j, flags);
    }
    return false;
}

bool FastPass::compareWithCandidates(std::int64_t i, bool listedOnly) {
    partners_.clear();
    askGroupPartners(i, listedOnly);
    if (names_) {
        const std::vector<std::uint32_t>& found = nameCandidates(i, listedOnly);
        if (names_->stopped()) return true;
        for (const std::uint32_t entry : found) {
            const auto files = names_->filesOf(entry);
            const std::uint8_t flags = NamePass;
            for (auto at = std::upper_bound(files.begin(), files.end(), static_cast<std::uint32_t>(i));
                 at != files.end(); ++at)
                if (!listedOnly || !listed(*at)) partners_.push_back(Partner{*at, flags});
        }
    }
    const auto addGroup = [&](KeyGroups& groups, std::uint8_t flag) {
        if (!groups.has(i)) return;
        if (listedOnly)
            groups.forOpenAfter(i, [&](std::uint32_t j) { partners_.push_back(Partner{j, flag}); });
        else
            for (std::uint32_t j : groups.after(i))
                partners_.push_back(Partner{j, flag});
    };
    addGroup(sizes_, SameSize);
    addGroup(samples_, SameSample);
    if (workAndCheckCancel(partners_.size())) return true;

    std::sort(partners_.begin(), partners_.end(),
              [](const Partner& a, const Partner& b) { return a.file < b.file; });
    partnersAsked_ = 0;
    for (std::size_t at = 0; at < partners_.size();) {
        readPartnersAhead(i, at);
        if (at + kFetchFar < partners_.size()) fetchPartner(partners_[at + kFetchFar].file);
        if (at + kFetchNear < partners_.size()) fetchPartnerName(partners_[at + kFetchNear].file);
        const std::uint32_t j = partners_[at].file;
        std::uint8_t flags = 0;
        for (; at < partners_.size() && partners_[at].file == j; ++at)
            flags |= partners_[at].flags;
        if (workAndCheckCancel()) return true;
        if (listed(i) && listed(j)) continue;
        if (awaitLengths(i, j)) return true;
        if (!(listed(i) && listed(j))) comparePair(i, j, flags);
    }
    return false;
}

// Partners lie far apart in the file table: what listing one touches is asked for while earlier
// ones are listed, so the waits for memory overlap.
void FastPass::fetchPartner(std::uint32_t j) const {
    table_.prefetch(j);
    lengths_->prefetch(j);
    unlisted_.prefetch(j);
    sizes_.prefetch(j);
    samples_.prefetch(j);
}

void FastPass::fetchPartnerName(std::uint32_t j) const {
    table_.prefetchName(j);
    sizes_.prefetchOpen(j);
    samples_.prefetchOpen(j);
}

// The entries whose names pass against file i's. A name several files share is searched once, at
// its first file, and kept until its last.
// Once a name has been searched for one of its files, every later file that passes against it has a
// row, unless a file was missing or rows were deleted since; a later file of the same name that has
// a row then finds no partner without one.
const std::vector<std::uint32_t>& FastPass::nameCandidates(std::int64_t i, bool listedOnly) {
    const std::uint32_t entry = names_->entryOf(i);
    if (nameSearched(i, listedOnly)) {
        entryScratch_.clear();
        return entryScratch_;
    }
    findCandidates(entry, i, listedOnly, entryScratch_);
    searchedIn_[entry] = epoch_;
    return entryScratch_;
}

bool FastPass::nameSearched(std::int64_t i, bool listedOnly) const {
    return listedOnly && searchedIn_[names_->entryOf(i)] == epoch_;
}

void FastPass::findCandidates(std::uint32_t entry, std::int64_t i, bool listedOnly,
                              std::vector<std::uint32_t>& out) {
    for (bool again = true; again;) {
        out.clear();
        syncDeferred_ = false;
        searchFile_ = i;
        searchListedOnly_ = listedOnly;
        foundAsked_ = 0;
        foundFilesAsked_ = 0;
        searching_ = true;
        names_->passingEntries(entry, i, listedOnly, out);
        searching_ = false;
        if (names_->stopped()) return;
        again = syncDeferred_ && list_.count() != expectedRows_;
        if (syncDeferred_) syncWithList();
        listedOnly = listedOnly && listed(i);
    }
}

// With a name index the percentage costs little and is worked out now. Without one, the names are
// compared only once a row is read: most rows of a pass are never shown.
PairMatch FastPass::matchOf(std::int64_t i, std::int64_t j) const {
    PairMatch match;
    match.sizesEqual = SizesMatch(table_.size(i), table_.size(j));
    match.contentEqual = SamplesMatch(table_.sample(i), table_.sample(j));
    if (names_)
        match.namePercent = NamePercent(names_->similarity(names_->entryOf(i), names_->entryOf(j)));
    else
        match.later = results::PercentLater{table_.name(i), table_.name(j), &NamePercentOf};
    return match;
}

// Tests one pair that could change the list and adds its rows.
void FastPass::comparePair(std::int64_t i, std::int64_t j, std::uint8_t flags) {
    const bool namesPass = (flags & NamePass) || ((flags & NameTie) && names_->tiePasses(i, j));
    const bool sizesPass = (flags & SameSize) != 0;
    bool contentPass = (flags & SameSample) != 0;
    if (!namesPass && !sizesPass && !contentPass) return;
    const Length lengthI = currentLength(i);
    const Length lengthJ = currentLength(j);
    if (lengthI == Length::Missing || lengthJ == Length::Missing) return;
    contentPass = contentPass && lengthI == Length::NonEmpty && lengthJ == Length::NonEmpty;
    if (!namesPass && !sizesPass && !contentPass) return;

    const PairMatch match = matchOf(i, j);
    const std::int64_t before = list_.count();
    PairFile fileI{table_.folder(i), table_.name(i), table_.size(i)};
    PairFile fileJ{table_.folder(j), table_.name(j), table_.size(j)};
    fileI.folderNumber = folderNumber(i);
    fileJ.folderNumber = folderNumber(j);
    const RowId rowJ = listed(j) ? list_.findRow(fileJ.path) : results::ResultsModel::kNoRow;
    currentRow_ = placer_.AddPairRows(fileI, rowOfCurrent(fileI), fileJ, rowJ, match).first;
    expectedRows_ += list_.count() - before;
    markListed(i);
    markListed(j);
}

// The list numbers the folders of its rows; a folder's number is asked for once, not once a row.
FastPass::FolderNumber FastPass::folderNumber(std::int64_t file) {
    if (folderNumbers_.empty() || list_.emptyings() != folderNumbersOf_) {
        folderNumbers_.assign(table_.folderCount(), results::ResultsModel::kNoFolder);
        folderNumbersOf_ = list_.emptyings();
    }
    FolderNumber& number = folderNumbers_[table_.folderIndex(file)];
    if (number == results::ResultsModel::kNoFolder) number = list_.folderNumber(table_.folder(file));
    return number;
}

// The current file is the first of every pair of its turn: its row is looked up once for them.
FastPass::RowId FastPass::rowOfCurrent(const PairFile& file) {
    if (!listed(current_)) return results::ResultsModel::kNoRow;
    if (!currentRow_) currentRow_ = list_.findRow(file.path);
    return *currentRow_;
}

} // namespace compare
