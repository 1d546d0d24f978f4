/*
 * Tests how CollectFiles splits a semicolon-separated search text into folders, walks them in
 * written order and shows the format message on a bad entry. Each case builds a temporary tree
 * holding a/x and b/y, runs the collector on a FakeHost and compares the table's paths, relative
 * to the root, with the expected list. host.messages counts the messages shown. The file also
 * checks the message text and IsDriveRoot's matching of mount folders.
 */
#include "search/SearchPathList.h"

#include "support/FakeHost.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace {

// One search text, the paths it must collect in order, and whether exactly one message is shown.
struct PathListCase {
    const char* name;
    // The search text, with {} standing for the temporary root folder (ending in a separator).
    std::string text;
    std::vector<std::string> collected;
    bool message;
};

class SearchTexts : public ::testing::TestWithParam<PathListCase> {};

// The next search starts just past the inserted root, so a root that itself holds "{}" is not
// replaced again.
std::string expand(std::string text, const std::string& root) {
    for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + root.size()))
        text.replace(at, 2, root);
    return text;
}

TEST_P(SearchTexts, SplitsTestsAndWalksInWrittenOrder) {
    TempTree tree;
    tree.file("a/x");
    tree.file("b/y");
    FakeHost host;
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::FileTable table;
    search::SearchContext context{host, flags, throttle, table};
    search::FileCollector collector(context, false);
    search::CollectFiles(expand(GetParam().text, tree.root()), context, collector);
    std::vector<std::string> collected;
    for (std::int64_t k = 1; k <= table.count(); ++k)
        collected.push_back(table.path(k).substr(tree.root().size()));
    EXPECT_EQ(collected, GetParam().collected);
    EXPECT_EQ(host.messages.size(), GetParam().message ? 1u : 0u);
}

// A single trailing semicolon is dropped, but a second one makes an empty entry. An empty or
// missing entry stops the list after the entries already walked and shows the message:
// "{}a/;{}nothere/;{}b/" collects a/x but never b/y. A leading blank fails the whole text, and the
// same folder named twice is walked twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTexts,
    ::testing::Values(PathListCase{"separator_appended", "{}a", {"a/x"}, false},
                      PathListCase{"one_trailing_semicolon_dropped", "{}a/;", {"a/x"}, false},
                      PathListCase{"two_entries_in_order", "{}b;{}a/", {"b/y", "a/x"}, false},
                      PathListCase{"empty_second_entry_stops_the_list", "{}a/;;{}b/", {"a/x"}, true},
                      PathListCase{"second_trailing_semicolon_is_an_empty_entry", "{}a/;;", {"a/x"}, true},
                      PathListCase{"lone_semicolon", ";", {}, true}, PathListCase{"empty_text", "", {}, true},
                      PathListCase{"leading_blank", " {}a/", {}, true},
                      PathListCase{"missing_folder_after_a_good_one", "{}a/;{}nothere/;{}b/", {"a/x"}, true},
                      PathListCase{"a_file_is_not_a_folder", "{}a/x", {}, true},
                      PathListCase{"same_folder_twice", "{}a/;{}a/", {"a/x", "a/x"}, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The message splits on line feeds alone into seven lines, with the second and fifth empty; the
// title is compared character for character.
TEST(FormatMessage, HasSevenLinesJoinedByLineFeeds) {
    const QStringList lines = search::FormatMessageText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "Use following format");
    EXPECT_EQ(lines[2], "For single search:");
    EXPECT_EQ(lines[5], "For multiple search:");
    EXPECT_TRUE(lines[1].isEmpty() && lines[4].isEmpty());
    EXPECT_FALSE(search::FormatMessageText().contains(QLatin1Char('\r')));
    EXPECT_EQ(search::kFormatMessageTitle, "Please enter an exsisting directory");
}

struct DriveCase {
    std::string path;
    std::vector<std::string> drives;
    bool root;
};

class DriveRoots : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DriveRoots, MatchesAMountFolderEndingInOneSeparator) {
    EXPECT_EQ(search::IsDriveRoot(GetParam().path, GetParam().drives), GetParam().root);
}

// A path ending in one separator matches a drive listed with or without the trailing separator.
// Letter case counts, a sub-folder of a drive does not match, and an empty drive list matches
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DriveRoots,
                         ::testing::Values(DriveCase{"/", {"/"}, true},
                                           DriveCase{"/media/usb/", {"/", "/media/usb"}, true},
                                           DriveCase{"/media/usb/", {"/media/usb/"}, true},
                                           DriveCase{"/Media/USB/", {"/media/usb"}, false},
                                           DriveCase{"/media/usb/x/", {"/media/usb"}, false},
                                           DriveCase{"/", {}, false}));

// A path found in the drive list is accepted without the folder check, so no message is shown, and
// it adds nothing to the table.
TEST(CollectFiles, AcceptsADriveRootFromTheDriveListEvenWhenItCannotBeListed) {
    FakeHost host;
    host.drives = {"/no/such/volume"};
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::FileTable table;
    search::SearchContext context{host, flags, throttle, table};
    search::FileCollector collector(context, false);
    search::CollectFiles("/no/such/volume", context, collector);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(table.count(), 0);
}

} // namespace
