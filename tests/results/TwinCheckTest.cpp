/*
 * Checks FindFilesWithoutTwin, which reports the selected files that have no identical unselected
 * copy still on disk. The fixture writes files into a temporary tree and fills a FileTable with
 * each file's folder, name, size and content sample. lone() then builds a TwinCheckInput from that
 * table, the selected paths and their current sizes, runs the check through a reader, and turns
 * the result into the selected names in order, or "stopped". The table-driven cases vary the
 * contents. The fixed tests cover a file listed twice, hard links, changes after collection,
 * unreadable files, a stop, and how candidates are chosen.
 */
#include "results/TwinCheck.h"

#include "platform/NativePath.h"
#include "search/FileTable.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace {

// 3000 bytes: the sample is the 1000 bytes from the middle, so the first byte lies outside it.
QByteArray content(char first, char rest = 'm') {
    QByteArray bytes(3000, rest);
    // Two contents that differ only here have the same size and the same sample, so only a read of
    // the whole file can tell them apart.
    bytes[0] = first;
    return bytes;
}

// A file table over files of a temporary tree, collected the way a search collects them.
class TwinCheck : public ::testing::Test {
protected:
    void add(const std::string& relative, const QByteArray& bytes) { addPath(tree.file(relative, bytes)); }
    void addPath(const std::string& path) {
        table.beginFolder(platform::folderOf(path));
        // Every file opens its own folder first, and the row index that add returns is where its
        // sample is stored.
        const std::int64_t k = table.add(platform::nameOf(path), bytesOf(path));
        table.setSample(k, compare::ReadContentSample(path, nullptr));
    }
    static std::int64_t bytesOf(const std::string& path) {
        const auto status = results::DiskTwinReader().status(path);
        // A missing file counts as size 0, so a selected path that was never written, such as
        // "gone", still gets an entry.
        return status ? status->size : 0;
    }

    // The names of the selected files found without a twin; "stopped" when the check stopped.
    std::string lone(const std::vector<std::string>& selected, results::TwinReader& reader) {
        std::vector<std::string> paths;
        std::vector<std::int64_t> sizes;
        for (const std::string& name : selected) {
            paths.push_back(tree.root() + name);
            // Sizes are read from the disk now rather than from the table, so they reflect any
            // change made after the files were added.
            sizes.push_back(bytesOf(paths.back()));
        }
        const results::TwinCheckInput input = results::TwinCheckInputFrom(table, paths, sizes);
        const auto found = results::FindFilesWithoutTwin(input, reader, progress);
        // An empty optional means the check ended without an answer.
        if (!found) return "stopped";
        std::string names;
        for (const results::LoneFile& file : *found)
            names += (names.empty() ? "" : " ") + selected[file.selected];
        return names;
    }
    std::string lone(const std::vector<std::string>& selected) { return lone(selected, disk); }

    TempTree tree;
    search::FileTable table;
    results::DiskTwinReader disk;
    // Shared with RefusingReader, which raises its stop flag in the middle of a check.
    results::TwinCheckProgress progress;
};

struct TwinCase {
    const char* name;
    std::vector<std::pair<const char*, QByteArray>> files;
    std::vector<std::string> selected;
    const char* lone;
};

void PrintTo(const TwinCase& c, std::ostream* out) {
    *out << c.name;
}

class TwinCases : public TwinCheck, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(TwinCases, FindTheFilesWithoutAnIdenticalCopyThatStays) {
    for (const auto& [name, bytes] : GetParam().files)
        add(name, bytes);
    EXPECT_EQ(lone(GetParam().selected), GetParam().lone);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwinCases,
    ::testing::Values(
        TwinCase{"SameSizeAndSampleDifferElsewhere", {{"a", content('1')}, {"b", content('2')}}, {"a"}, "a"},
        TwinCase{"Identical", {{"a", content('1')}, {"b", content('1')}}, {"a"}, ""},
        TwinCase{
            "EveryFileOfTheGroupSelected", {{"a", content('1')}, {"b", content('1')}}, {"a", "b"}, "a b"},
        TwinCase{"OnlyTheNamesAlike", {{"p/x.txt", "one"}, {"q/x.txt", "three"}}, {"p/x.txt"}, "p/x.txt"},
        TwinCase{"FirstAlikeFileDiffersTheSecondIsTheTwin",
                 {{"a", content('1')}, {"b", content('2')}, {"c", content('1')}},
                 {"a"},
                 ""},
        TwinCase{"EmptyFilesAreTwins", {{"a", ""}, {"b", ""}}, {"a"}, ""},
        TwinCase{
            "SampleAllZeroStillCompared", {{"a", content('1', '\0')}, {"b", content('1', '\0')}}, {"a"}, ""},
        TwinCase{"SelectedFileGoneIsNotNamed", {{"a", content('1')}}, {"gone"}, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TwinCheck, TheSameFileListedTwiceIsNoCopy) {
    add("a", content('1'));
    // This gives a second row for the same path, whose bytes are a's own.
    addPath(tree.root() + "a");
    EXPECT_EQ(lone({"a"}), "a");
}

TEST_F(TwinCheck, AFileThatGoesByAnotherNameIsNoCopyThatStays) {
    add("a", content('1'));
    add("b", content('2'));
    // A hard link shares a's bytes, so it matches byte for byte but is the same file, not a copy.
    ASSERT_EQ(::link((tree.root() + "a").c_str(), (tree.root() + "a-link").c_str()), 0);
    addPath(tree.root() + "a-link");
    EXPECT_EQ(lone({"a"}), "a");
    // a-link names the bytes of a as well, but a goes with it.
    EXPECT_EQ(lone({"a", "a-link"}), "a a-link");
}

TEST_F(TwinCheck, ATwinChangedOrRemovedSinceTheSearchDoesNotCount) {
    add("a", content('1'));
    add("b", content('1'));
    add("c", content('2'));
    add("d", content('2'));
    // b now holds other bytes and d is gone, so a and c have lost their only twins.
    tree.file("b", content('9'));
    ::unlink((tree.root() + "d").c_str());
    EXPECT_EQ(lone({"a", "c"}), "a c");
}

// Stands in for the disk: refuses to open the named files, and asks the check to stop at a read.
class RefusingReader : public results::DiskTwinReader {
public:
    RefusingReader(std::set<std::string> refused, results::TwinCheckProgress* stopAtRead = nullptr)
        : refused_(std::move(refused)), stopAtRead_(stopAtRead) {}
    std::unique_ptr<results::TwinFile> open(const std::string& path) override {
        // A refused name returns before the stop flag is touched, so only an open that succeeds
        // can stop the check.
        if (refused_.contains(std::string(platform::nameOf(path)))) return nullptr;
        if (stopAtRead_) stopAtRead_->stop = true;
        return DiskTwinReader::open(path);
    }

private:
    std::set<std::string> refused_;
    results::TwinCheckProgress* stopAtRead_;
};

TEST_F(TwinCheck, AFileThatCannotBeReadHasNoTwin) {
    for (const char* name : {"a", "b", "c", "d"})
        add(name, content('1'));
    RefusingReader reader({"a", "d"});
    // a cannot be read; c's only unselected copies are b, which is fine, and d, which cannot be read.
    EXPECT_EQ(lone({"a", "c"}, reader), "a");
    // b's and c's unselected copies are a and d, and both are refused, so neither selected file
    // has a readable twin.
    EXPECT_EQ(lone({"b", "c"}, reader), "b c");
}

TEST_F(TwinCheck, AStopEndsTheCheckWithoutAnAnswer) {
    add("a", content('1'));
    add("b", content('1'));
    // Nothing is refused, so the first open raises the stop flag.
    RefusingReader reader({}, &progress);
    EXPECT_EQ(lone({"a"}, reader), "stopped");
}

TEST_F(TwinCheck, CandidatesAreTheUnselectedFilesOfTheSelectedSizes) {
    add("a", "12");
    add("b", "34");
    add("c", "567");
    add("d", "8");
    const results::TwinCheckInput input =
        results::TwinCheckInputFrom(table, {tree.root() + "a", tree.root() + "d"}, {2, 1});
    std::vector<std::string> candidates;
    for (const results::TwinCandidate& candidate : input.candidates)
        candidates.push_back(std::string(platform::nameOf(candidate.path)));
    EXPECT_EQ(candidates, std::vector<std::string>{"b"});
}

} // namespace
