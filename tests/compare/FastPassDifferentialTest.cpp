#include "compare/CompareFiles.h"
#include "compare/FastPass.h"
#include "compare/NameSimilarity.h"
#include "results/ResultsModel.h"
#include "search/SearchContext.h"

#include "support/FakeHost.h"
#include "support/HookedFileSystem.h"
#include "support/TempTree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

namespace {

// Records what a pass shows while it runs.
struct RecordingView : compare::PassView {
    std::vector<std::int64_t> counts;
    float progress = -1;
    void setProgress(float percent) override { progress = percent; }
    void setListCount(std::int64_t rows) override { counts.push_back(rows); }
};

struct Outcome {
    std::vector<QStringList> rows;
    std::vector<results::GroupColor> colors;
    std::vector<std::int64_t> counts;
    float progress = -1;
};

// One random file table: names from a tiny vocabulary so that substrings and threshold edges are
// frequent, sizes around the size threshold, shared, zero and unique samples, folders walked twice,
// and files missing or empty on disk.
class RandomCase {
public:
    RandomCase(unsigned seed, TempTree& tree) : random_(seed), tree_(tree) {}

    compare::Criteria criteria() {
        compare::Criteria criteria;
        criteria.names = coin(0.7);
        const int thresholds[] = {0, 20, 33, 50, 60, 63, 64, 66, 75, 80, 88, 95, 99, 100};
        criteria.nameThreshold = coin(0.7) ? pick(thresholds) : pickBelow(101);
        criteria.sizes = coin(0.5);
        criteria.sizeMb = pickBelow(3);
        criteria.content = coin(0.5);
        return criteria;
    }

    void fill(search::FileTable& table, int caseNumber) {
        const int folders = 1 + pickBelow(3);
        const int files = pickBelow(28);
        std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::int64_t>>>> walked;
        for (int folder = 0; folder < folders; ++folder) {
            const std::string path = tree_.folder(std::string("c")
                                                      .append(std::to_string(caseNumber))
                                                      .append("/f")
                                                      .append(std::to_string(folder)));
            std::vector<std::pair<std::string, std::int64_t>> entries;
            for (int file = 0; file < files / folders; ++file)
                entries.emplace_back(name(), size());
            walked.emplace_back(path, entries);
        }
        if (coin(0.2)) walked.push_back(walked[pickBelow(static_cast<int>(walked.size()))]);
        for (const auto& [folder, entries] : walked) {
            table.beginFolder(folder);
            for (const auto& [fileName, fileSize] : entries) {
                const std::int64_t k = table.add(fileName, fileSize);
                table.setSample(k, sample());
                const double fate = uniform();
                if (fate < 0.85)
                    tree_.file(folder.substr(tree_.root().size()) + fileName, "x");
                else if (fate < 0.95)
                    tree_.file(folder.substr(tree_.root().size()) + fileName, "");
            }
        }
    }

private:
    bool coin(double p) { return uniform() < p; }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int pickBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T, std::size_t N> T pick(const T (&values)[N]) {
        return values[pickBelow(static_cast<int>(N))];
    }

    std::string name() {
        static const char* const words[] = {"a", "ab", "b", "ba", "abc", "img", "0181", "0182", "copy", "of",
                                            "x", "jpg", "txt", "1", "(1)", "Ab", "dAta", "é", "ÉA", "mp3",
                                            "song", "so", "ng",
                                            // Names that are not UTF-8, and the valid characters
                                            // their stray bytes would be found in byte by byte.
                                            "caf\xe9", "\xe9", "\xa9", "\xc2\xa9", "\xff", "\xe2\x82"};
        static const char* const separators[] = {"_", ".", "-", " ", "  ", "__", "-."};
        std::string text;
        if (coin(0.05)) return pick(separators) == std::string(" ") ? "_" : "-_";
        const int count = 1 + pickBelow(4);
        for (int word = 0; word < count; ++word) {
            if (word > 0 || coin(0.1)) text += pick(separators);
            std::string piece = pick(words);
            if (coin(0.3) && !piece.empty())
                piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
            text += piece;
            if (coin(0.15)) text += pick(separators) + piece;
        }
        if (coin(0.1)) text += pick(separators);
        if (text.front() == '.' || text.front() == ' ') text.insert(text.begin(), 'q');
        return text;
    }

    std::int64_t size() {
        const std::int64_t sizes[] = {0, 1, 2, 1048576, 1048577, 2097152, 2097153, 3145729};
        return coin(0.8) ? pick(sizes) : pickBelow(5000);
    }

    search::SampleDigest sample() {
        const double roll = uniform();
        if (roll < 0.25) return search::SampleDigest{};
        if (roll < 0.8) return search::SampleDigest{static_cast<std::uint64_t>(1 + pickBelow(3)), 7, false};
        return search::SampleDigest{static_cast<std::uint64_t>(100 + pickBelow(1000000)), 9, false};
    }

    std::mt19937 random_;
    TempTree& tree_;
};

template <typename Pass> Outcome runPass(search::FileTable& table, FakeHost& host, Pass&& pass) {
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::SearchContext context{host, flags, throttle, table};
    results::ResultsModel list;
    RecordingView view;
    pass(context, list, view);
    Outcome outcome;
    for (std::int64_t position = 1; position <= list.count(); ++position) {
        outcome.rows.push_back(list.rowTexts(position));
        outcome.colors.push_back(list.rowColor(position));
    }
    outcome.counts = view.counts;
    outcome.progress = view.progress;
    return outcome;
}

template <typename Pass> Outcome runPass(search::FileTable& table, Pass&& pass) {
    FakeHost host;
    return runPass(table, host, std::forward<Pass>(pass));
}

std::string describe(const search::FileTable& table, const compare::Criteria& criteria) {
    std::string text = "names " + std::to_string(criteria.names) + " T " +
                       std::to_string(criteria.nameThreshold) + " sizes " + std::to_string(criteria.sizes) +
                       " M " + std::to_string(criteria.sizeMb) + " content " +
                       std::to_string(criteria.content) + "\n";
    for (std::int64_t k = 1; k <= table.count(); ++k)
        text += table.path(k) + " size " + std::to_string(table.size(k)) + " sample " +
                std::to_string(table.sample(k).zero ? 0 : table.sample(k).low) + "\n";
    return text;
}

// How the file system answers the fast pass's length checks: at once, or each after a delay of its
// own, so that the readers finish in other orders than they were asked in.
enum class Answers { AtOnce, DelayedAndReordered };

struct PassCase {
    compare::FastPass::Strategy strategy;
    Answers answers;
};

class FastPassStrategies : public ::testing::TestWithParam<PassCase> {};

TEST_P(FastPassStrategies, ListsExactlyTheRowsOfThePassOverEveryPair) {
    const auto calls = std::make_shared<HookedFileSystem>();
    calls->before = [](HookedFileSystem::Call, const std::string& what) {
        std::this_thread::sleep_for(std::chrono::microseconds(std::hash<std::string>()(what) % 300));
    };
    const bool delayed = GetParam().answers == Answers::DelayedAndReordered;
    TempTree tree;
    for (int caseNumber = 0; caseNumber < 1200; ++caseNumber) {
        RandomCase random(static_cast<unsigned>(caseNumber) * 7919u + 17u, tree);
        const compare::Criteria criteria = random.criteria();
        search::FileTable table;
        random.fill(table, caseNumber);
        // Slow answers take time: every sixth case is enough to meet every kind of case.
        if (delayed && caseNumber % 6 != 0) continue;
        const Outcome reference = runPass(table, [&](auto& context, auto& list, auto& view) {
            compare::CompareFilesReference(context, criteria, list, view);
        });
        std::optional<platform::UseFileSystem> slow;
        if (delayed) slow.emplace(calls);
        const Outcome fast = runPass(table, [&](auto& context, auto& list, auto& view) {
            compare::FastPass(context, criteria, list, view, GetParam().strategy).run();
        });
        slow.reset();
        ASSERT_EQ(fast.rows, reference.rows) << "case " << caseNumber << "\n" << describe(table, criteria);
        ASSERT_EQ(fast.colors, reference.colors) << "case " << caseNumber;
        ASSERT_EQ(fast.counts, reference.counts) << "case " << caseNumber;
        ASSERT_EQ(fast.progress, reference.progress) << "case " << caseNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strategies, FastPassStrategies,
    ::testing::Values(PassCase{compare::FastPass::Strategy::Cheaper, Answers::AtOnce},
                      PassCase{compare::FastPass::Strategy::Indexes, Answers::AtOnce},
                      PassCase{compare::FastPass::Strategy::Walk, Answers::AtOnce},
                      PassCase{compare::FastPass::Strategy::IndexesByPairs, Answers::AtOnce},
                      PassCase{compare::FastPass::Strategy::IndexesByPairLists, Answers::AtOnce},
                      PassCase{compare::FastPass::Strategy::Cheaper, Answers::DelayedAndReordered},
                      PassCase{compare::FastPass::Strategy::Walk, Answers::DelayedAndReordered}));

// A host whose throttle really sleeps and whose files all exist: the time slept is no work and must
// not call for more yields.
struct SleepingHost : FakeHost {
    void sleepMs(int milliseconds) override {
        FakeHost::sleepMs(milliseconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    bool lengthsFromMemory() const override { return true; }
    std::optional<std::int64_t> currentLength(std::string_view, std::string_view, std::size_t) override {
        return 1;
    }
};

// Many names of few words in one folder: building their index is long work.
search::FileTable manyNames(int count) {
    search::FileTable table;
    table.beginFolder("/virtual/");
    for (int k = 0; k < count; ++k)
        table.add("w" + std::to_string(k % 701) + " v" + std::to_string(k % 13) + "_" + std::to_string(k) +
                      ".jpg",
                  k);
    return table;
}

// The fast pass by names more alike than 50 %.
void runNamePass(search::FileTable& table, FakeHost& host, results::ResultsModel& list, RecordingView& view) {
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::SearchContext context{host, flags, throttle, table};
    compare::Criteria criteria;
    criteria.names = true;
    criteria.nameThreshold = 50;
    compare::FastPass(context, criteria, list, view).run();
}

TEST(FastPass, EndsAtALowCpuSettingWhoseSleepsOutlastTheWorkBetweenYields) {
    search::FileTable table = manyNames(30000);
    SleepingHost host;
    host.cpu = 30; // 128 ms asleep after every 1,920 throttle steps
    results::ResultsModel list;
    RecordingView view;
    const auto start = std::chrono::steady_clock::now();
    runNamePass(table, host, list, view);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    double sleptMs = 0;
    for (const int sleep : host.sleeps)
        sleptMs += sleep;
    // Only work owes throttle steps, one per 7 us, and the throttle sleeps once per 1,920 steps here.
    // Were the sleeps themselves to owe steps, each would call for more than one more: the count
    // would outrun the work, and the pass would never end. The bound holds in slow builds as well.
    const double workedMs = elapsed.count() - sleptMs;
    EXPECT_GT(host.sleeps.size(), 0u);
    EXPECT_LE(static_cast<double>(host.sleeps.size()), 2.0 * workedMs / (1920 * 0.007) + 2.0)
        << "worked " << workedMs << " ms, slept " << sleptMs << " ms";
}

// A host whose view of the pass is the bar at each of the throttle's sleeps.
struct BarAtSleepHost : FakeHost {
    const RecordingView* view = nullptr;
    std::vector<float> barAtSleep;
    void sleepMs(int milliseconds) override {
        FakeHost::sleepMs(milliseconds);
        barAtSleep.push_back(view->progress);
    }
    bool lengthsFromMemory() const override { return true; }
    std::optional<std::int64_t> currentLength(std::string_view, std::string_view, std::size_t) override {
        return 1;
    }
};

// Building the name index of many names is long work before the first file's turn: at a low setting
// its sleeps would hold the bar at nought and the list empty. They come once the bar has moved.
TEST(FastPass, AtALowCpuSettingTheBarMovesBeforeTheFirstSleep) {
    search::FileTable table = manyNames(20000);
    RecordingView view;
    BarAtSleepHost host;
    host.view = &view;
    host.cpu = 5;
    results::ResultsModel list;
    runNamePass(table, host, list, view);
    ASSERT_FALSE(host.barAtSleep.empty());
    EXPECT_GT(host.barAtSleep.front(), 0.0f);
    EXPECT_GT(list.count(), 0);
}

// Each row as a line of text ending in its group's color, so that a difference reads as one.
std::vector<std::string> listing(const Outcome& outcome) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < outcome.rows.size(); ++at)
        lines.push_back(outcome.rows[at].join(QStringLiteral(" | ")).toStdString() + " | " +
                        std::to_string(static_cast<std::uint32_t>(outcome.colors[at])));
    return lines;
}

// Every file can be read but one, which cannot when the pass first asks for it (another program
// holds it, say) and can again from the next time the window has its turn.
struct ReturningFileHost : FakeHost {
    std::string folder;
    bool missingAnswered = false;
    bool back = false;

    explicit ReturningFileHost(std::string folderOfTheFile) : folder(std::move(folderOfTheFile)) {
        // The window has its turn at every throttle step, so at the first one after the file was missing.
        cpu = 0;
    }
    void processEvents() override {
        FakeHost::processEvents();
        back = back || missingAnswered;
    }
    bool lengthsFromMemory() const override { return true; }
    std::optional<std::int64_t> currentLength(std::string_view fileFolder, std::string_view,
                                              std::size_t) override {
        if (fileFolder != folder || back) return 1;
        missingAnswered = true;
        // Longer than a throttle step: the fast pass owes the throttle one at its next look at the clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return std::nullopt;
    }
};

// Files 1 to 3 share a name; file 3 is missing when the name is searched for file 1, and back when
// file 2, then listed, takes its turn. Only that pair can list file 3: it has a size of its own and
// no later file shares its name. Files 4 on share file 1's size, so that more partners of file 1
// follow file 3 than the fast pass handles between two looks at the clock, and the window has its
// turn before file 2's.
TEST(FastPass, SearchesANameAgainForALaterFileOnceAFileItMissedIsBack) {
    search::FileTable table;
    const std::string missingFolder = "/virtual/c/";
    table.beginFolder("/virtual/a/");
    table.add("holiday.jpg", 5);
    table.beginFolder("/virtual/b/");
    table.add("holiday.jpg", 7);
    table.beginFolder(missingFolder);
    table.add("holiday.jpg", 9);
    table.beginFolder("/virtual/d/");
    for (int k = 0; k < 20; ++k)
        table.add("w" + std::to_string(k) + ".dat", 5);
    compare::Criteria criteria;
    criteria.names = true;
    criteria.nameThreshold = 90;
    criteria.sizes = true;

    ReturningFileHost referenceHost(missingFolder);
    const Outcome reference = runPass(table, referenceHost, [&](auto& context, auto& list, auto& view) {
        compare::CompareFilesReference(context, criteria, list, view);
    });
    ASSERT_TRUE(referenceHost.back);
    const std::vector<std::string> expected = listing(reference);
    ASSERT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const std::string& line) {
        return line.starts_with(missingFolder);
    })) << "the file that came back has a row";

    // Walking the later files searches no name; the cheaper choice searches here, as the indexes do.
    for (const auto strategy :
         {compare::FastPass::Strategy::Cheaper, compare::FastPass::Strategy::Indexes,
          compare::FastPass::Strategy::IndexesByPairs, compare::FastPass::Strategy::IndexesByPairLists}) {
        ReturningFileHost host(missingFolder);
        const Outcome fast = runPass(table, host, [&](auto& context, auto& list, auto& view) {
            compare::FastPass(context, criteria, list, view, strategy).run();
        });
        EXPECT_TRUE(host.back);
        EXPECT_EQ(listing(fast), expected) << "strategy " << static_cast<int>(strategy);
        EXPECT_EQ(fast.counts, reference.counts) << "strategy " << static_cast<int>(strategy);
    }
}

} // namespace

namespace {

// Every file of the table can be read, whatever its path.
struct EveryFileThere : FakeHost {
    bool lengthsFromMemory() const override { return true; }
    std::optional<std::int64_t> currentLength(std::string_view, std::string_view, std::size_t) override {
        return 1;
    }
};

// The rows of the pass over every pair and of the fast pass, by names above a threshold alone.
compare::Criteria namesAbove(int threshold) {
    compare::Criteria criteria;
    criteria.names = true;
    criteria.nameThreshold = threshold;
    return criteria;
}
Outcome referenceOutcome(search::FileTable& table, FakeHost& host, const compare::Criteria& criteria) {
    return runPass(table, host, [&](auto& context, auto& list, auto& view) {
        compare::CompareFilesReference(context, criteria, list, view);
    });
}
Outcome fastOutcome(search::FileTable& table, FakeHost& host, const compare::Criteria& criteria,
                    compare::FastPass::Strategy strategy = compare::FastPass::Strategy::Cheaper) {
    return runPass(table, host, [&](auto& context, auto& list, auto& view) {
        compare::FastPass(context, criteria, list, view, strategy).run();
    });
}

// The list numbers folders anew once emptied; a pass that kept the numbers it was given before would
// file later rows under whatever folder now has that number.
TEST(FastPass, RowsAddedAfterTheListIsEmptiedStandInTheirOwnFolders) {
    search::FileTable table;
    for (const char* folder : {"/virtual/a/", "/virtual/b/", "/virtual/c/"}) {
        table.beginFolder(folder);
        // Each size once a folder: rows come three at a time, all through the pass.
        for (int k = 0; k < 3000; ++k)
            table.add(std::string(1, folder[9]) + std::to_string(k) + ".dat", 1 + k);
    }
    compare::Criteria criteria;
    criteria.sizes = true;
    EveryFileThere host;
    host.cpu = 0;
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::SearchContext context{host, flags, throttle, table};
    results::ResultsModel list;
    RecordingView view;
    std::int64_t emptiedAt = -1;
    host.onYield = [&](int) {
        // Once rows of the first folder are listed, as if another search had taken the list over.
        if (emptiedAt < 0 && list.count() > 0) {
            emptiedAt = list.count();
            list.clearResults();
            list.folderNumber("/elsewhere/");
        }
    };
    compare::FastPass(context, criteria, list, view).run();
    ASSERT_GT(emptiedAt, 0) << host.yields << " yields, " << list.count() << " rows";
    ASSERT_GT(list.count(), 0);
    for (std::int64_t position = 1; position <= list.count(); ++position) {
        const std::string path = list.row(position).path;
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(path, "/virtual/" + name.substr(0, 1) + "/" + name);
    }
}

} // namespace

namespace {

// No file system has names this long, but a table can: the index keeps letters of a name in two
// bytes and must fall back to the full count beyond them.
TEST(FastPass, NamesLongerThanAnyFileSystemAllowsAreComparedExactly) {
    std::string many;
    for (int k = 0; k < 7000; ++k)
        many += "abcdefghij ";
    search::FileTable table;
    table.beginFolder("/virtual/a/");
    table.add(many + "one.txt", 1);
    table.add("one.txt", 2);
    table.add(many + "txt", 3);
    table.add(many + "two.txt", 4);
    for (const int threshold : {0, 50, 99}) {
        EveryFileThere host;
        const Outcome reference = referenceOutcome(table, host, namesAbove(threshold));
        const Outcome fast = fastOutcome(table, host, namesAbove(threshold));
        EXPECT_FALSE(reference.rows.empty());
        EXPECT_EQ(fast.rows, reference.rows) << "threshold " << threshold;
    }
}

} // namespace

namespace {

// Every file is there; the host notes which ones the pass asked about.
struct AskedHost : FakeHost {
    std::vector<std::string> asked;
    bool lengthsFromMemory() const override { return true; }
    std::optional<std::int64_t> currentLength(std::string_view, std::string_view name, std::size_t) override {
        asked.emplace_back(name);
        return 1;
    }
};

// A pass by sizes alone over a table of files that are all there.
struct SizesPass {
    search::FileTable table;
    AskedHost host;
    results::ResultsModel list;

    void run() {
        compare::Criteria criteria;
        criteria.sizes = true;
        search::RunFlags flags;
        search::Throttle throttle(host);
        search::SearchContext context{host, flags, throttle, table};
        RecordingView view;
        compare::FastPass(context, criteria, list, view).run();
    }
};

// Reading a length is a call to the file system: a file no later file shares a size or sample with
// has no pair to test, and a pass over a million files must not ask about each of them.
TEST(FastPass, AsksTheFileSystemOnlyAboutFilesWithAPartner) {
    SizesPass pass;
    pass.table.beginFolder("/virtual/a/");
    pass.table.add("one.dat", 10);
    pass.table.add("alone.dat", 20);
    pass.table.add("two.dat", 10);
    pass.run();
    EXPECT_EQ(pass.list.count(), 2);
    const std::vector<std::string>& asked = pass.host.asked;
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "alone.dat"), 0);
    EXPECT_GT(std::count(asked.begin(), asked.end(), "two.dat"), 0);
}

// Without the name criterion a row's percentage is worked out when the row is read, and from the
// same two names in the same order: the shares add up over the earlier file's words first, and this
// pair rounds to 87 that way but to 88 the other.
TEST(FastPass, RowsReadLaterShowTheirPairsPercentageInFileOrder) {
    ASSERT_EQ(compare::NamePercentOf("EEEEE_EEEEE.ABC", "CCC_EEEEE.ABC"), 88);
    SizesPass pass;
    pass.table.beginFolder("/virtual/a/");
    pass.table.add("CCC_EEEEE.ABC", 10);
    pass.table.add("EEEEE_EEEEE.ABC", 10);
    pass.run();
    ASSERT_EQ(pass.list.count(), 2);
    EXPECT_EQ(pass.list.row(1).namePercent, 87);
    EXPECT_EQ(pass.list.row(2).namePercent, 87);
}

} // namespace

namespace {

// A word many names show but written with letters beyond ASCII counts fewer characters than bytes:
// the index then cannot take it as one of its frequent words, and a search may not take it as a
// rarer word either. A name that lacks it must not be credited with it.
TEST(FastPass, AWordManyNamesShowInLettersBeyondAsciiIsNotTakenAsFound) {
    search::FileTable table;
    table.beginFolder("/virtual/a/");
    for (int k = 0; k < 400; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "\xC3\xA9t\xC3\xA9_%04d.jpg", k);
        table.add(name, 1);
    }
    // Against "été_0001.jpg", 70 %: fails at 80 unless été counts as found. The others pair at 60 %.
    table.add("ete_0001.jpg", 2);
    table.beginFolder("/virtual/b/");
    table.add("\xC3\xA9t\xC3\xA9_0007.jpg", 3);
    compare::Criteria criteria;
    criteria.names = true;
    criteria.nameThreshold = 80;
    EveryFileThere host;
    const Outcome reference = runPass(table, host, [&](auto& context, auto& list, auto& view) {
        compare::CompareFilesReference(context, criteria, list, view);
    });
    ASSERT_EQ(reference.rows.size(), 2u) << "the copy in the other folder and its original";
    for (const auto strategy :
         {compare::FastPass::Strategy::Indexes, compare::FastPass::Strategy::IndexesByPairs,
          compare::FastPass::Strategy::IndexesByPairLists}) {
        const Outcome fast = runPass(table, host, [&](auto& context, auto& list, auto& view) {
            compare::FastPass(context, criteria, list, view, strategy).run();
        });
        EXPECT_EQ(listing(fast), listing(reference)) << "strategy " << static_cast<int>(strategy);
        EXPECT_EQ(fast.counts, reference.counts) << "strategy " << static_cast<int>(strategy);
    }
}

} // namespace

namespace {

// Names shaped as the files of a real system are: the same few names over and over, version strings,
// hashes, names of one long word, names of digits and separators, and package files mixing them.
// Their pieces come from small sets, so that exact repeats, words inside words and pairs right on
// the threshold are frequent.
class RealNameShapes {
public:
    explicit RealNameShapes(unsigned seed) : random_(seed) {}

    std::string name() {
        switch (pickBelow(6)) {
        case 0:
            return pick(kRepeated);
        case 1:
            return version();
        case 2:
            return hash();
        case 3:
            return longWord();
        case 4:
            return digits();
        default:
            return longWord() + pick(kSeparators) + version();
        }
    }

private:
    static constexpr const char* kRepeated[] = {
        "copyright", "changelog.Debian.gz", "__init__.py", "index.html", "README", "Makefile", "index.js",
        "COPYING"};
    static constexpr const char* kSeparators[] = {".", "-", "_", " ", "__", "-."};
    static constexpr const char* kStems[] = {"lib",    "libqt6", "python3", "gtk",
                                             "x86_64", "perl",   "qt6",     "so"};
    static constexpr const char* kPieces[] = {"multi",  "media",         "widget", "widgets",
                                              "config", "configuration", "lib",    "qt6",
                                              "gtk",    "x86",           "64",     "mediawidgets"};
    static constexpr const char* kHashes[] = {"3f2a9c0d1e7b5a4c8d9e0f1a2b3c4d5e6f7a8b9c",
                                              "3f2a9c0d1e7b5a4c8d9e0f1a2b3c4d5e6f7a8b9d",
                                              "0123456789abcdef0123456789abcdef01234567", "deadbeefcafe1234"};

    int pickBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T, std::size_t N> T pick(const T (&values)[N]) {
        return values[pickBelow(static_cast<int>(N))];
    }
    std::string number() { return std::to_string(pickBelow(3) == 0 ? pickBelow(300) : pickBelow(12)); }

    std::string version() {
        std::string text = pick(kStems);
        for (int part = 0, parts = 1 + pickBelow(4); part < parts; ++part)
            text += (part == 0 ? std::string(pick(kSeparators)) : ".") + number();
        if (pickBelow(2) == 0) text += pickBelow(2) == 0 ? ".so" : ".tar.gz";
        return text;
    }

    std::string hash() {
        std::string text = pick(kHashes);
        text = text.substr(0, text.size() - static_cast<std::size_t>(pickBelow(3) * 4));
        if (pickBelow(3) == 0) text[static_cast<std::size_t>(pickBelow(static_cast<int>(text.size())))] = 'e';
        if (pickBelow(2) == 0) text += ".debug";
        return text;
    }

    std::string longWord() {
        std::string text;
        for (int piece = 0, pieces = 2 + pickBelow(4); piece < pieces; ++piece)
            text += pick(kPieces);
        return pickBelow(3) == 0 ? text : text + pick(kSeparators) + "h";
    }

    std::string digits() {
        std::string text = number();
        for (int part = 0, parts = pickBelow(4); part < parts; ++part)
            text += pick(kSeparators) + number();
        return text;
    }

    std::mt19937 random_;
};

// A table of such names, in folders of 30, each file of its own size.
void fillWithRealNameShapes(search::FileTable& table, unsigned seed, int files) {
    RealNameShapes shapes(seed);
    for (int file = 0; file < files; ++file) {
        if (file % 30 == 0) table.beginFolder("/virtual/d" + std::to_string(file / 30) + "/");
        table.add(shapes.name(), 1 + file);
    }
}

// Every search the index can choose, on tables of real names' shapes at the usual thresholds: small
// tables, where every word is a rarer word, and one large enough that common words are not.
TEST(FastPass, ListsTheRowsOfThePassOverEveryPairOnNamesShapedAsRealOnes) {
    struct Case {
        unsigned seeds;
        int files;
        std::vector<int> thresholds;
    };
    const Case cases[] = {{30, 90, {0, 50, 60, 75, 80, 90, 95, 100}}, {1, 700, {60, 80, 95}}};
    for (const Case& tables : cases)
        for (unsigned seed = 0; seed < tables.seeds; ++seed) {
            search::FileTable table;
            fillWithRealNameShapes(table, seed, tables.files);
            for (const int threshold : tables.thresholds) {
                EveryFileThere host;
                const Outcome reference = referenceOutcome(table, host, namesAbove(threshold));
                for (const auto strategy :
                     {compare::FastPass::Strategy::Cheaper, compare::FastPass::Strategy::Indexes,
                      compare::FastPass::Strategy::IndexesByPairs,
                      compare::FastPass::Strategy::IndexesByPairLists}) {
                    const Outcome fast = fastOutcome(table, host, namesAbove(threshold), strategy);
                    ASSERT_EQ(listing(fast), listing(reference))
                        << "seed " << seed << " files " << tables.files << " threshold " << threshold
                        << " strategy " << static_cast<int>(strategy);
                    ASSERT_EQ(fast.counts, reference.counts) << "seed " << seed << " threshold " << threshold;
                }
            }
        }
}

// A word of one name that lies inside a longer word of the other is found, though neither name has it
// as a word of its own: here it is rarer than the many common words around it, so no mask of common
// words counts it, and the pair passes only if it is counted as found.
TEST(FastPass, AWordInsideALongerWordOfTheOtherNameIsFoundAmongManyCommonWords) {
    search::FileTable table;
    table.beginFolder("/virtual/common/");
    for (int word = 0; word < 80; ++word)
        for (int copy = 0; copy < 4; ++copy)
            table.add("ledger" + std::string(1, static_cast<char>('a' + word % 26)) +
                          std::string(1, static_cast<char>('a' + word / 26)) + "qrstuvw_" +
                          std::to_string(copy),
                      1);
    table.beginFolder("/virtual/photos/");
    table.add("summerholidayphotos", 1);
    table.add("summerholidayphotos_holiday", 1);
    table.add("winterholidayphotos_holiday", 1);
    table.add("winterholidayphotos", 1);
    for (const int threshold : {80, 95, 99}) {
        EveryFileThere host;
        const Outcome reference = referenceOutcome(table, host, namesAbove(threshold));
        ASSERT_FALSE(reference.rows.empty());
        for (const auto strategy :
             {compare::FastPass::Strategy::Cheaper, compare::FastPass::Strategy::Indexes,
              compare::FastPass::Strategy::IndexesByPairs}) {
            const Outcome fast = fastOutcome(table, host, namesAbove(threshold), strategy);
            ASSERT_EQ(listing(fast), listing(reference))
                << "threshold " << threshold << " strategy " << static_cast<int>(strategy);
        }
    }
}

} // namespace

namespace {

// One folder typed many times over: each path gets one row, whichever of its files lists it, as in
// the pass over every pair. Its names pass against each other and against themselves, one file has a
// size of its own, two share a sample and one has only zero bytes.
TEST(FastPass, AFolderTypedManyTimesListsEachPathOnceAsThePassOverEveryPair) {
    struct File {
        const char* name;
        std::int64_t size;
        std::uint64_t sample;
    };
    const File files[] = {{"IMG_0001.JPG", 10, 1},  {"IMG_0001 (1).JPG", 10, 1},
                          {"My File.txt", 20, 2},   {"my_file.TXT", 30, 3},
                          {"alone.bin", 40, 0},     {"song.mp3", 10, 4},
                          {"song copy.mp3", 50, 5}, {"x.dat", 60, 6}};
    search::FileTable table;
    for (int listing = 0; listing < 40; ++listing) {
        table.beginFolder(listing == 20 ? "/virtual/other/" : "/virtual/typed/");
        for (const File& file : files) {
            const std::int64_t k = table.add(file.name, file.size);
            if (file.sample != 0) table.setSample(k, search::SampleDigest{file.sample, 7, false});
        }
    }
    compare::Criteria byNames;
    byNames.names = true;
    byNames.nameThreshold = 80;
    compare::Criteria byNamesAbove100 = byNames;
    byNamesAbove100.nameThreshold = 100;
    compare::Criteria bySizes;
    bySizes.sizes = true;
    compare::Criteria byContent;
    byContent.content = true;
    compare::Criteria byAll = byNames;
    byAll.sizes = byAll.content = true;
    for (const compare::Criteria& criteria : {byNames, byNamesAbove100, bySizes, byContent, byAll}) {
        EveryFileThere host;
        const Outcome reference = runPass(table, host, [&](auto& context, auto& list, auto& view) {
            compare::CompareFilesReference(context, criteria, list, view);
        });
        ASSERT_FALSE(reference.rows.empty()) << describe(table, criteria);
        for (const auto strategy :
             {compare::FastPass::Strategy::Cheaper, compare::FastPass::Strategy::Indexes,
              compare::FastPass::Strategy::Walk}) {
            const Outcome fast = runPass(table, host, [&](auto& context, auto& list, auto& view) {
                compare::FastPass(context, criteria, list, view, strategy).run();
            });
            EXPECT_EQ(listing(fast), listing(reference)) << "strategy " << static_cast<int>(strategy) << "\n"
                                                         << describe(table, criteria).substr(0, 80);
            EXPECT_EQ(fast.counts, reference.counts) << "strategy " << static_cast<int>(strategy);
        }
    }
}

} // namespace

namespace {

// Processor time of a pass by sizes over one folder typed `times` times: thirteen files of one size
// and an empty one, which never gets a row. The best of three runs, to stand clear of other work.
double secondsForFolderTyped(int times) {
    search::FileTable table;
    for (int listing = 0; listing < times; ++listing) {
        table.beginFolder("/virtual/typed/");
        for (int k = 0; k < 13; ++k)
            table.add("f" + std::to_string(k) + ".bin", 1000);
        table.add("empty.txt", 0);
    }
    compare::Criteria criteria;
    criteria.sizes = true;
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        EveryFileThere host;
        const std::clock_t start = std::clock();
        const Outcome outcome = runPass(table, host, [&](auto& context, auto& list, auto& view) {
            compare::FastPass(context, criteria, list, view).run();
        });
        best = std::min(best, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        EXPECT_EQ(outcome.rows.size(), 13u);
    }
    return best;
}

// Each path has one row whatever the number of its files, so a file whose path is listed has no
// partner left in its group; were it to look at every later file without a row, typing the folder
// four times as often would take sixteen times as long.
TEST(FastPass, AFolderTypedFourTimesAsOftenTakesAboutFourTimesAsLong) {
    const double once = secondsForFolderTyped(500);
    const double fourTimes = secondsForFolderTyped(2000);
    EXPECT_LT(fourTimes, 8 * once + 0.01) << once << " s, then " << fourTimes << " s";
}

} // namespace
