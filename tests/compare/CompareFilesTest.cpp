/*
 * Tests compare::CompareFilesReference against files written to a temporary tree. The ComparePass
 * fixture writes the files, walks them with a FileCollector into the shared FileTable, runs the
 * pass into a ResultsModel and records every progress value and row count through RecordingView.
 * Rows are checked as their path below the tree root plus their group color, and PassTable runs
 * one table of criterion edge cases. The remaining tests cover neighbouring group colors, a
 * duplicated path, a lone file, cancelling from FakeHost's yield hook and icon lookups.
 */
#include "compare/CompareFiles.h"
#include "results/ResultsModel.h"
#include "search/FileCollector.h"
#include "search/SearchContext.h"
#include "support/FakeHost.h"
#include "support/TempTree.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using compare::Criteria;

// Records what the pass shows: every progress value and every row count.
class RecordingView : public compare::PassView {
public:
    std::vector<float> progress;
    std::vector<std::int64_t> listCounts;
    void setProgress(float percent) override { progress.push_back(percent); }
    void setListCount(std::int64_t rows) override { listCounts.push_back(rows); }
};

struct TreeFile {
    std::string path;
    QByteArray bytes;
};

// Gives files of equal size but different bytes, so only a size criterion matches them.
QByteArray filled(int size, char c) {
    return QByteArray(size, c);
}

class ComparePass : public ::testing::Test {
protected:
    // Builds the files, collects the tree with its subfolders, and removes the vanishing ones.
    void collect(const std::vector<TreeFile>& files, const std::vector<std::string>& vanish = {}) {
        for (const TreeFile& file : files)
            tree.file(file.path, file.bytes);
        search::FileCollector collector(context, true);
        collector.WalkFolderTree(tree.root());
        // The vanishing files are removed only after the walk, so the table still lists paths
        // whose files are gone.
        for (const std::string& path : vanish)
            QFile::remove(QString::fromStdString(tree.root() + path));
    }

    void run(const Criteria& criteria) { compare::CompareFilesReference(context, criteria, list, view); }

    // Each row as its path below the tree and its color.
    std::vector<std::string> rows() const {
        std::vector<std::string> described;
        // Positions run from 1 to count(); cutting the root prefix turns a row into e.g. "A/x.bin
        // brown".
        for (std::int64_t p = 1; p <= list.count(); ++p) {
            const std::string color = list.rowColor(p) == results::GroupColor::Brown ? "brown" : "grey";
            described.push_back(list.row(p).path.substr(tree.root().size()) + " " + color);
        }
        return described;
    }

    // mid(1) drops the first column, leaving the four checked in the worked example.
    QStringList texts(std::int64_t position) const { return list.rowTexts(position).mid(1); }

    TempTree tree;
    FakeHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
    // Declared after host, flags, throttle and table, which it is built from, so member order
    // constructs them first.
    search::SearchContext context{host, flags, throttle, table};
    results::ResultsModel list;
    RecordingView view;
};

TEST_F(ComparePass, SizesOnlyWorkedExample) {
    collect({{"A/x.bin", filled(100, 'a')},
             {"A/y.bin", filled(200, 'b')},
             {"B/x.bin", filled(100, 'c')},
             {"B/z.bin", filled(100, 'd')},
             {"E/w.bin", filled(200, 'e')}});
    // sizeMb 0 puts the limit at zero MB and a file must be above it, so every non-empty file
    // qualifies; the 100-byte files form one group and the 200-byte files another.
    run(Criteria{.sizes = true, .sizeMb = 0});

    // The first group lists B/z.bin ahead of A/x.bin and B/x.bin; the groups alternate grey then
    // brown.
    EXPECT_EQ(rows(), (std::vector<std::string>{"B/z.bin grey", "A/x.bin grey", "B/x.bin grey",
                                                "A/y.bin brown", "E/w.bin brown"}));
    EXPECT_EQ(texts(1), (QStringList{"100 B", "75%", "True", "False"}));
    EXPECT_EQ(texts(2), (QStringList{"100 B", "100%", "True", "False"}));
    EXPECT_EQ(texts(3), (QStringList{"100 B", "100%", "True", "False"}));
    EXPECT_EQ(texts(4), (QStringList{"200 B", "75%", "True", "False"}));
    // One count per row added, so five calls for five rows.
    EXPECT_EQ(view.listCounts, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    // Five files give 10 pairs; each pair reports the first file's position times 100 / 5, so file
    // 1 gives 20 four times, file 2 gives 40 three times, then 60 twice and 80 once.
    EXPECT_EQ(view.progress, (std::vector<float>{20, 20, 20, 20, 40, 40, 40, 60, 60, 80}));
}

struct PassCase {
    const char* title;
    std::vector<TreeFile> files;
    Criteria criteria;
    std::vector<std::string> expected;
    // Paths deleted after collection; empty by default.
    std::vector<std::string> vanish = {};
};

class PassTable : public ComparePass, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTable, ListsTheExpectedRows) {
    collect(GetParam().files, GetParam().vanish);
    run(GetParam().criteria);
    EXPECT_EQ(rows(), GetParam().expected);
    // The last reported count must equal the model's rows; a pass that reports none must leave the
    // model empty.
    EXPECT_EQ(view.listCounts.empty() ? 0 : view.listCounts.back(), list.count());
}

const std::vector<TreeFile> kThreeEqual = {{"f1", "same"}, {"f2", "same"}, {"f3", "same"}};
// Sizes 1 and 2 bytes never match by size, so only names can pair them; the score for these two
// names lies above 74 and not above 75, as a match needs the score above the threshold.
const std::vector<TreeFile> kNames = {{"x.bin", "1"}, {"z.bin", "22"}};
// The two size cases show the limit counts in units of this many bytes and must be exceeded:
// exactly kMb does not qualify at sizeMb 1, kMb + 1 does.
constexpr int kMb = 1048576;

// Each case's title becomes its test name. The cases show that three equal files list f3 before f1
// and f2, that names differing only in case and separator pass a threshold of 100 while equal
// names in two folders do not, that empty files never match, that trailing zero bytes do not break
// a content match, and that a vanished file joins no group.
INSTANTIATE_TEST_SUITE_P(
    Cases, PassTable,
    ::testing::Values(
        PassCase{"ThreeEqualFilesGiveRowsThreeOneTwo",
                 kThreeEqual,
                 Criteria{.sizes = true},
                 {"f3 grey", "f1 grey", "f2 grey"}},
        PassCase{"NoCriterionTickedListsNothing", kThreeEqual, Criteria{}, {}},
        // (1,4) starts grey, (2,3) brown, then f5 joins f4 by content alone; f6 and f7 start grey again.
        PassCase{"JoinerToTheOlderGroupKeepsItsColor",
                 {{"f1", filled(10, 'a')},
                  {"f2", filled(20, 'b')},
                  {"f3", filled(20, 'c')},
                  {"f4", filled(10, 'd')},
                  {"f5", filled(10, 'd') + QByteArray(2, '\0')},
                  {"f6", filled(30, 'e')},
                  {"f7", filled(30, 'f')}},
                 Criteria{.sizes = true, .content = true},
                 {"f1 grey", "f5 grey", "f4 grey", "f2 brown", "f3 brown", "f6 grey", "f7 grey"}},
        PassCase{"NamesAboveSeventyFour",
                 kNames,
                 Criteria{.names = true, .nameThreshold = 74},
                 {"x.bin grey", "z.bin grey"}},
        PassCase{"NamesNotAboveSeventyFive", kNames, Criteria{.names = true, .nameThreshold = 75}, {}},
        PassCase{"RoundingErrorPassesAHundred",
                 {{"My File.txt", "1"}, {"my_file.TXT", "22"}},
                 Criteria{.names = true, .nameThreshold = 100},
                 {"My File.txt grey", "my_file.TXT grey"}},
        PassCase{"EqualNamesDoNotPassAHundred",
                 {{"A/x.txt", "1"}, {"B/x.txt", "22"}},
                 Criteria{.names = true, .nameThreshold = 100},
                 {}},
        PassCase{"SizeOfExactlyOneMbIsNotAboveOne",
                 {{"a", filled(kMb, 'a')}, {"b", filled(kMb, 'b')}},
                 Criteria{.sizes = true, .sizeMb = 1},
                 {}},
        PassCase{"SizeOneByteAboveOneMb",
                 {{"a", filled(kMb + 1, 'a')}, {"b", filled(kMb + 1, 'b')}},
                 Criteria{.sizes = true, .sizeMb = 1},
                 {"a grey", "b grey"}},
        PassCase{"EmptyFilesNeverMatchBySize", {{"a", ""}, {"b", ""}}, Criteria{.sizes = true}, {}},
        PassCase{"OneByteFilesMatchBySize",
                 {{"a", "1"}, {"b", "2"}},
                 Criteria{.sizes = true},
                 {"a grey", "b grey"}},
        PassCase{"EmptyFilesNeverMatchByContent", {{"a", ""}, {"b", ""}}, Criteria{.content = true}, {}},
        PassCase{"EqualSamplesMatchByContent",
                 {{"a", "abc"}, {"b", QByteArray("abc\0\0", 5)}, {"c", "abd"}},
                 Criteria{.content = true},
                 {"a grey", "b grey"}},
        PassCase{"VanishedFileMatchesNothing",
                 kThreeEqual,
                 Criteria{.names = true, .nameThreshold = 0, .sizes = true},
                 {"f1 grey", "f3 grey"},
                 {"f2"}}),
    [](const ::testing::TestParamInfo<PassCase>& param) { return std::string(param.param.title); });

// f3 and f4 already belong to separate size groups when their content matches, so each stays in
// its group; the groups keep the grey, brown alternation.
TEST_F(ComparePass, TwoGroupsThatMatchAreNotMerged) {
    // f1/f3 and f2/f4 are groups by size; f3 and f4 share their content, yet nothing moves.
    collect({{"f1", filled(10, 'a')},
             {"f2", filled(15, 'c')},
             {"f3", filled(10, 'b')},
             {"f4", filled(10, 'b') + QByteArray(5, '\0')}});
    run(Criteria{.sizes = true, .content = true});
    EXPECT_EQ(rows(), (std::vector<std::string>{"f1 grey", "f3 grey", "f2 brown", "f4 brown"}));
    EXPECT_EQ(view.listCounts, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(ComparePass, SamePathTwiceGivesAOneRowGroup) {
    const std::string path = tree.file("x.bin", "abc");
    // The table is filled by hand, bypassing the walker, to list the same path twice; the pass
    // shows it as one row, not a pair.
    table.beginFolder(tree.root());
    for (int k = 0; k < 2; ++k)
        table.add("x.bin", 3);
    run(Criteria{.sizes = true});
    EXPECT_EQ(rows(), (std::vector<std::string>{"x.bin grey"}));
    EXPECT_EQ(view.listCounts, (std::vector<std::int64_t>{1}));
}

TEST_F(ComparePass, OneFileVisitsNoPairAndMovesNoProgress) {
    collect({{"only", "1"}});
    // A lone file makes no pair, so no progress is reported even with every criterion on.
    run(Criteria{.names = true, .nameThreshold = 0, .sizes = true, .content = true});
    EXPECT_TRUE(view.progress.empty());
    EXPECT_EQ(list.count(), 0);
}

TEST_F(ComparePass, CancelStopsBeforeTheNextPairAndKeepsTheRows) {
    collect({{"f1", "same"}, {"f2", "same"}, {"f3", "same"}, {"f4", "same"}});
    // At 0 % CPU every throttle step yields: one per pair and one per word (F1 and the empty word).
    host.cpu = 0;
    // yields counts from 0; the hook gets each yield's number and cancels at the sixth, the first
    // step of the second pair. Only the first pair's rows and progress reach the view, and
    // host.yields stopping at 6 shows no step runs after the cancel.
    host.yields = 0;
    constexpr int kStepsPerPair = 5;
    host.onYield = [&](int yield) {
        if (yield == kStepsPerPair + 1) flags.cancelled = true;
    };
    run(Criteria{.sizes = true});
    EXPECT_EQ(rows(), (std::vector<std::string>{"f1 grey", "f2 grey"}));
    EXPECT_EQ(view.listCounts, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(view.progress.size(), 1u);
    EXPECT_EQ(host.yields, kStepsPerPair + 1);
}

TEST_F(ComparePass, IconsComeFromTheProviderForEachRow) {
    collect({{"a.txt", "1"}, {"b.txt", "2"}});
    std::vector<std::string> asked;
    // The provider is called once per listed row with its full path; returning an empty QIcon
    // still lets both rows be added.
    list.setIconProvider([&](const std::string& path, const auto&) -> std::optional<QIcon> {
        asked.push_back(path.substr(tree.root().size()));
        return QIcon();
    });
    run(Criteria{.sizes = true});
    EXPECT_EQ(asked, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(list.count(), 2);
}

} // namespace
