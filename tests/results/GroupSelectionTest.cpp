/*
 * Checks results::SelectDupeGroups, which widens a row selection so that each selected row brings
 * along the whole run of adjacent rows sharing its color. The helpers below turn the letters and
 * marks of the cases into colors and selection flags and back.
 */
#include "results/GroupSelection.h"

#include <gtest/gtest.h>
#include <string>

using results::GroupColor;

namespace {

// Colors as letters (G dark grey, B brown) and selections as marks (x selected, . not), row by row.
struct GroupCase {
    // Used by the name generator as the test's suffix.
    const char* name;
    std::string colors;
    std::string before;
    std::string after;
};

// Any letter other than B maps to DarkGrey.
std::vector<GroupColor> colorsOf(const std::string& letters) {
    std::vector<GroupColor> colors;
    for (char c : letters)
        colors.push_back(c == 'B' ? GroupColor::Brown : GroupColor::DarkGrey);
    return colors;
}

// Any mark other than x counts as unselected.
std::vector<bool> marksOf(const std::string& marks) {
    std::vector<bool> selected;
    for (char c : marks)
        selected.push_back(c == 'x');
    return selected;
}

std::string marksFrom(const std::vector<bool>& selected) {
    std::string marks;
    for (bool s : selected)
        marks += s ? 'x' : '.';
    return marks;
}

void PrintTo(const GroupCase& c, std::ostream* out) {
    *out << c.colors << " " << c.before;
}

class GroupSelectionTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupSelectionTest, WidensToWholeGroups) {
    const GroupCase& c = GetParam();
    const auto colors = colorsOf(c.colors);
    EXPECT_EQ(marksFrom(results::SelectDupeGroups(colors, marksOf(c.before))), c.after);
}

// Example: in GGBBBG, selecting row 3 selects rows 2 to 4, the brown run. In GGBBG with rows 0 and
// 2 selected, both runs come in, while the last G, a run of its own, stays off.
INSTANTIATE_TEST_SUITE_P(Cases, GroupSelectionTest,
                         ::testing::Values(GroupCase{"ExampleMiddleGroup", "GGBBBG", "...x..", "..xxx."},
                                           GroupCase{"ExampleSecondRow", "GGBBBG", ".x....", "xx...."},
                                           GroupCase{"ExampleBothEnds", "GGBBBG", "x....x", "xx...x"},
                                           GroupCase{"NothingSelected", "GGBBBG", "......", "......"},
                                           GroupCase{"GroupOfItsOwn", "GBG", ".x.", ".x."},
                                           GroupCase{"FirstRowJoinsFromSecond", "GGB", ".x.", "xx."},
                                           GroupCase{"FirstRowOtherColor", "BGG", ".x.", ".xx"},
                                           GroupCase{"LastRowJoinsFromLastButOne", "BGG", ".x.", ".xx"},
                                           GroupCase{"LastRowOtherColor", "GGB", ".x.", "xx."},
                                           GroupCase{"TwoGroups", "GGBBGG", "x...x.", "xx..xx"},
                                           GroupCase{"MergedAfterDelete", "GGGG", "..x.", "xxxx"},
                                           GroupCase{"OthersStaySelected", "GGBBG", "x.x..", "xxxx."},
                                           GroupCase{"SingleRow", "B", "x", "x"},
                                           GroupCase{"EmptyList", "", "", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
