/*
 * Checks compare::FindSamePaths on file tables built folder by folder. Each listing opens a folder
 * with beginFolder and adds its names, and files are numbered from 1 in the order they are added.
 * The call must return false here. Its ids must hold, after a leading 0, the first file with the
 * same folder and name for each file, and stay empty when no path repeats.
 */
#include "compare/SamePaths.h"
#include "search/FileTable.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Listing {
    std::string folder;
    std::vector<std::string> names;
};

struct SamePathsCase {
    const char* what;
    std::vector<Listing> listings;
    // For each file from 1 on, the first file of its path; empty when every path is named once.
    std::vector<std::uint32_t> firstOfPath;
};

void PrintTo(const SamePathsCase& c, std::ostream* out) {
    *out << c.what;
}

class SamePaths : public ::testing::TestWithParam<SamePathsCase> {};

TEST_P(SamePaths, NameEachFilesFirstFileOfItsPath) {
    search::FileTable table;
    for (const Listing& listing : GetParam().listings) {
        table.beginFolder(listing.folder);
        for (const std::string& name : listing.names)
            table.add(name, 1);
    }
    std::vector<std::uint32_t> ids;
    ASSERT_FALSE(compare::FindSamePaths(
        table, [](std::uint64_t) { return false; }, ids));
    std::vector<std::uint32_t> expected;
    // Entry 0 comes before file 1, so the expected list is a 0 followed by the case's values.
    if (!GetParam().firstOfPath.empty()) {
        expected.push_back(0);
        expected.insert(expected.end(), GetParam().firstOfPath.begin(), GetParam().firstOfPath.end());
    }
    EXPECT_EQ(ids, expected);
}

// Trace of the third case: /a/x is 1, /a/y is 2, /b/y is 3, /a/z is 4, and the second /a/y is 5,
// whose first file is 2.
INSTANTIATE_TEST_SUITE_P(
    Tables, SamePaths,
    ::testing::Values(
        SamePathsCase{"every path once, one name in two folders", {{"/a/", {"x", "y"}}, {"/b/", {"x"}}}, {}},
        SamePathsCase{"a name twice in one listing", {{"/a/", {"x", "y", "x", "x"}}}, {1, 2, 1, 1}},
        SamePathsCase{"a folder listed again after another",
                      {{"/a/", {"x", "y"}}, {"/b/", {"y"}}, {"/a/", {"z", "y"}}},
                      {1, 2, 3, 4, 2}},
        SamePathsCase{
            "folders whose paths only start alike", {{"/a/", {"x"}}, {"/a/b/", {"x"}}, {"/a/b", {"x"}}}, {}},
        SamePathsCase{"a folder listed three times",
                      {{"/a/", {"x"}}, {"/b/", {"x"}}, {"/a/", {"x"}}, {"/a/", {"x"}}},
                      {1, 2, 1, 1}}));

} // namespace
