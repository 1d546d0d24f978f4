/*
 * Drives the main window's actions on its result list: popup menu states, open, run, open folder,
 * delete, group selection and column tips. The rows are added straight to the results model, over
 * files of a temporary tree. Files the window opens are caught by OpenedUrls, and message-box
 * answers are queued with setNextAnswers before each action. Row positions here count from 1, as
 * the model does, while the selection model's indexes count from 0.
 */
#include "window/frmApp.h"

#include "platform/FileSystem.h"
#include "results/DeleteMessages.h"
#include "results/ResultsModel.h"
#include "support/OpenedUrls.h"
#include "support/TempTree.h"
#include "window/MessageBox.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using results::GroupColor;

namespace {

// The real window with result rows over files of a temporary tree. The rows come without a search, so a
// delete finds no copy of any file in the file table and asks its second question after a Yes.
class Actions : public ::testing::Test {
protected:
    // The settings file lives in a tree of its own, so it never shows up among the files under
    // test.
    Actions() : window(QString::fromStdString(settings.root() + "settings.qzt")) {}

    results::ResultsModel& model() { return window.resultsModel(); }
    QItemSelectionModel& selection() { return *window.ListView1->selectionModel(); }

    void addRow(const std::string& path, GroupColor color = GroupColor::DarkGrey) {
        // Each row goes in at position count + 1, so rows follow call order. Neighbouring rows of
        // one colour make one group, which is why DarkGrey by default puts every row in a single
        // group.
        model().AddResultRow(model().count() + 1, color, results::ResultRow{path});
    }
    // One row per letter, over a file named by the letter.
    void addFiles(const std::string& names) {
        for (char name : names)
            addRow(tree.file(std::string(1, name)));
    }
    void select(const std::vector<int>& positions) {
        // Converts each 1-based position to the model's 0-based row and adds it to the selection;
        // nothing already selected is cleared.
        for (int p : positions)
            selection().select(model().index(p - 1, 0),
                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool selected(int position) { return selection().isRowSelected(position - 1); }
    // The rows as the last letters of their paths.
    std::string rowNames() {
        std::string names;
        // Works only because every name is a single letter; a longer name would show as its last
        // byte only.
        for (std::int64_t p = 1; p <= model().count(); ++p)
            names += model().row(p).path.back();
        return names;
    }
    std::string selectionMarks() {
        std::string marks;
        for (std::int64_t p = 1; p <= model().count(); ++p)
            marks += selected(static_cast<int>(p)) ? 'x' : '.';
        return marks;
    }

    // Members are built in this order, so `settings` exists before `window` reads its path.
    // `opened` is destroyed first, which ends the URL catching before the window goes.
    TempTree settings;
    TempTree tree;
    frmApp window;
    OpenedUrls opened;
};

// ---- the popup menu's item states

struct MenuCase {
    // How many rows to add (at most 3, the letters a to c), which positions to select, and the
    // expected enabled state of Run, Delete, Open folder and Select dupe-group.
    int rows;
    std::vector<int> selected;
    bool run, del, folder, group;
};

class MenuStates : public Actions, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuStates, FollowRowsAndSelection) {
    const MenuCase& c = GetParam();
    addFiles(std::string("abc").substr(0, static_cast<size_t>(c.rows)));
    select(c.selected);
    // A left release recomputes the menu states but must not show the popup.
    window.ListView1_MouseUp(Qt::LeftButton, QPoint());
    EXPECT_EQ(window.mnuRun->isEnabled(), c.run);
    EXPECT_EQ(window.mnuDel->isEnabled(), c.del);
    EXPECT_EQ(window.mnuFolder->isEnabled(), c.folder);
    EXPECT_EQ(window.mnuSelDupeGroup->isEnabled(), c.group);
    EXPECT_FALSE(window.mnuFile->isVisible());
}

// In these cases Run and Open folder are enabled only with exactly one row selected, Delete with
// any selection, and group selection whenever rows exist. For example, 3 rows with {1, 3} selected
// enable Delete and group selection only.
INSTANTIATE_TEST_SUITE_P(Table, MenuStates,
                         ::testing::Values(MenuCase{0, {}, false, false, false, false},
                                           MenuCase{3, {}, false, false, false, true},
                                           MenuCase{3, {2}, true, true, true, true},
                                           MenuCase{3, {1, 3}, false, true, false, true},
                                           MenuCase{3, {1, 2, 3}, false, true, false, true}));

// Row 1 then row 2 are both selected, so Run must turn off after the second release. The middle
// button shows that any release recomputes the states.
TEST_F(Actions, StatesAreRecomputedAtEveryRelease) {
    addFiles("ab");
    select({1});
    window.ListView1_MouseUp(Qt::LeftButton, QPoint());
    ASSERT_TRUE(window.mnuRun->isEnabled());
    select({2});
    window.ListView1_MouseUp(Qt::MiddleButton, QPoint());
    EXPECT_FALSE(window.mnuRun->isEnabled());
    EXPECT_FALSE(window.mnuFile->isVisible());
}

TEST_F(Actions, RightReleaseShowsThePopupAlsoWithoutRows) {
    window.show();
    // A right release shows the popup at the given global point even over an empty list. The popup
    // is hidden again so it does not outlive the test.
    window.ListView1_MouseUp(Qt::RightButton, window.mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(window.mnuFile->isVisible());
    EXPECT_FALSE(window.mnuDel->isEnabled());
    EXPECT_FALSE(window.mnuSelDupeGroup->isEnabled());
    window.mnuFile->hide();
}

// ---- open, run and open folder

TEST_F(Actions, DoubleClickOpensEverySelectedRowInOrder) {
    addFiles("abc");
    // Selected as 3 then 1, yet opened as a then c: opening follows row order, not the order of
    // selection.
    select({3, 1});
    window.ListView1_DblClick();
    EXPECT_EQ(opened.paths, QStringList({QString::fromStdString(tree.root() + "a"),
                                         QString::fromStdString(tree.root() + "c")}));
}

TEST_F(Actions, RunOpensTheSelectedFile) {
    addFiles("ab");
    select({2});
    window.mnuRun_Click();
    EXPECT_EQ(opened.paths, QStringList({QString::fromStdString(tree.root() + "b")}));
}

TEST_F(Actions, OpenFolderPassesTheFolderWholeWithItsSeparator) {
    // Spaces in the names test that the folder reaches the desktop whole.
    addRow(tree.file("my dir/sub folder/file one.txt"));
    select({1});
    window.mnuFolder_Click();
    EXPECT_EQ(opened.paths, QStringList({QString::fromStdString(tree.root() + "my dir/sub folder/")}));
}

// A name that is not UTF-8, in a folder of such a name: every action reaches the file by its bytes.
TEST_F(Actions, EveryActionReachesAFileWhoseNameIsNotUtf8) {
    // \xe9 standing alone is not valid UTF-8, in both the folder's name and the file's name.
    const std::string path = tree.file("d\xe9/caf\xe9.bin");
    // Percent-encodes the root while keeping its separators, giving the prefix each expected URL
    // starts with.
    const QByteArray url = "file://" + QByteArray::fromStdString(tree.root()).toPercentEncoding("/");
    addRow(path);
    select({1});
    window.mnuRun_Click();
    window.ListView1_DblClick();
    window.mnuFolder_Click();
    // Run and double-click each hand over the file itself; Open folder hands over its folder with
    // the trailing separator.
    EXPECT_EQ(opened.encoded,
              QList<QByteArray>({url + "d%E9/caf%E9.bin", url + "d%E9/caf%E9.bin", url + "d%E9/"}));
    // The first Yes confirms the delete; the second answers the question that follows because the
    // rows have no copies.
    platform::MessageBox::setNextAnswers({platform::MessageBox::Yes, platform::MessageBox::Yes});
    window.mnuDel_Click();
    EXPECT_EQ(model().count(), 0);
    EXPECT_FALSE(platform::listedFileExists(path));
}

// ---- delete

struct DeleteCase {
    // name labels the case; rowsAfter lists the letters of the remaining rows; selectionAfter has
    // x or . per remaining row; question is the expected first confirmation text.
    const char* name;
    const char* files;    // one row per letter, in this order
    const char* vanished; // files removed behind the program's back
    std::vector<int> selected;
    platform::MessageBox::Answer answer;
    const char* rowsAfter;
    const char* selectionAfter;
    const char* question;
};

// Makes gtest print only the case's name when it shows a failing parameter.
void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class Delete : public Actions, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(Delete, WalksTheSelectedRows) {
    const DeleteCase& c = GetParam();
    addFiles(c.files);
    // Removes the files through Qt after their rows exist, so the window still lists them.
    for (const char* v = c.vanished; *v; ++v)
        QFile::remove(QString::fromStdString(tree.root() + *v));
    select(c.selected);
    // Rows without a search have no copies to find, so a second question follows a Yes.
    platform::MessageBox::setNextAnswers({c.answer, platform::MessageBox::Yes});
    window.mnuDel_Click();

    EXPECT_EQ(platform::MessageBox::lastTitle().toStdString(), "Confirm File Deletion");
    ASSERT_FALSE(platform::MessageBox::textsSinceAnswersSet().empty());
    EXPECT_EQ(platform::MessageBox::textsSinceAnswersSet().front().toStdString(), c.question);
    EXPECT_EQ(rowNames(), c.rowsAfter);
    EXPECT_EQ(selectionMarks(), c.selectionAfter);
    // A file must remain on disk exactly when its row remains and the test did not remove it
    // beforehand.
    for (const char* f = c.files; *f; ++f) {
        const bool kept = std::string(c.rowsAfter).find(*f) != std::string::npos &&
                          std::string(c.vanished).find(*f) == std::string::npos;
        // Streaming the letter names the file when this check fails.
        EXPECT_EQ(platform::listedFileExists(tree.root() + *f), kept) << *f;
    }
}

const char* const kOne = "Are you sure you want to delete the selected file form your hard drive?";
const char* const kMany = "Are you sure you want to delete the selected files form your hard drive?";

// In VanishedFileKeepsItsSelectedRow, b is removed beforehand and b and c are selected. After Yes,
// c is gone but b's row stays and stays selected, giving rows "ab" and marks ".x". An answer of No
// leaves both rows and their selection as they were.
INSTANTIATE_TEST_SUITE_P(
    Table, Delete,
    ::testing::Values(
        DeleteCase{"FirstRow", "abc", "", {1}, platform::MessageBox::Yes, "bc", "..", kOne},
        DeleteCase{"TwoAdjacentRows", "abcd", "", {2, 3}, platform::MessageBox::Yes, "ad", "..", kMany},
        DeleteCase{"EveryRow", "abc", "", {1, 2, 3}, platform::MessageBox::Yes, "", "", kMany},
        DeleteCase{"VanishedFileKeepsItsSelectedRow",
                   "abc",
                   "b",
                   {2, 3},
                   platform::MessageBox::Yes,
                   "ab",
                   ".x",
                   kMany},
        DeleteCase{
            "AnswerNoChangesNothing", "abc", "", {1, 2}, platform::MessageBox::No, "abc", "xx.", kMany}),
    [](const auto& test) { return std::string(test.param.name); });

// The count under the list follows its rows: deleted rows and an emptied list are counted at once.
TEST_F(Actions, TheCountShownIsTheListsAfterADeleteAndAfterEmptying) {
    // Seven rows with 2 and 5 deleted leave acdfg, a count of 5; clearResults brings the count to
    // 0 without another action.
    addFiles("abcdefg");
    EXPECT_EQ(window.stbPanel2->text(), "ListCount: 7");
    select({2, 5});
    platform::MessageBox::setNextAnswers({platform::MessageBox::Yes, platform::MessageBox::Yes});
    window.mnuDel_Click();
    EXPECT_EQ(rowNames(), "acdfg");
    EXPECT_EQ(window.stbPanel2->text(), "ListCount: 5");
    model().clearResults();
    EXPECT_EQ(window.stbPanel2->text(), "ListCount: 0");
}

TEST_F(Actions, ReadOnlyFileIsDeleted) {
    const std::string path = tree.file("locked");
    // Only read permission remains for the owner, yet the delete must still remove the file.
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner);
    addRow(path);
    select({1});
    platform::MessageBox::setNextAnswers({platform::MessageBox::Yes, platform::MessageBox::Yes});
    window.mnuDel_Click();
    EXPECT_EQ(model().count(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// A kernel file no one may delete, root included, stands for a file in use or without access.
TEST_F(Actions, FailedDeleteKeepsItsRowAndIsNamedOnce) {
    // /proc/version stands for a file the delete cannot remove.
    const std::string undeletable = "/proc/version";
    if (!platform::listedFileExists(undeletable)) GTEST_SKIP() << "no /proc on this system";
    addRow(undeletable);
    addRow(tree.file("a"));
    select({1, 2});
    platform::MessageBox::setNextAnswers({platform::MessageBox::Yes, platform::MessageBox::Yes});
    window.mnuDel_Click();

    // The failed row stays and is still selected, while the other selected file is deleted. The
    // failure message names the path once.
    ASSERT_EQ(model().count(), 1);
    EXPECT_EQ(model().row(1).path, undeletable);
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(platform::listedFileExists(tree.root() + "a"));
    EXPECT_EQ(platform::MessageBox::lastTitle(), results::kDeleteFailedTitle);
    EXPECT_EQ(platform::MessageBox::lastText().toStdString(),
              "This file could not be deleted:\n" + undeletable);
}

TEST_F(Actions, DeleteMessageCutsALongList) {
    std::vector<std::string> paths;
    // 25 paths: the text lists /f0 to /f19 and sums up the remaining 5 as "and 5 more".
    for (int i = 0; i < 25; ++i)
        paths.push_back("/f" + std::to_string(i));
    const QString text = results::DeleteFailedText(paths);
    EXPECT_TRUE(text.startsWith("These files could not be deleted:\n/f0\n"));
    EXPECT_TRUE(text.endsWith("\n/f19\nand 5 more"));
}

// ---- group selection on the list

TEST_F(Actions, SelectDupeGroupWidensTheListSelection) {
    // Colours g g b b b g: selecting row 4 widens the selection to rows 3 to 5 only, since the
    // trailing g is not next to the first two.
    const GroupColor g = GroupColor::DarkGrey, b = GroupColor::Brown;
    int n = 0;
    for (GroupColor color : {g, g, b, b, b, g})
        addRow(tree.file(std::to_string(++n)), color);
    select({4});
    window.mnuSelDupeGroup_Click();
    EXPECT_EQ(selectionMarks(), "..xxx.");
    EXPECT_EQ(window.CountSelectedRows(), 3);
}

// Once the Brown row between them is deleted, the two DarkGrey rows are neighbours, and selecting
// one takes both.
TEST_F(Actions, GroupsOfOneColorMergeOnceTheGroupBetweenIsDeleted) {
    addRow(tree.file("a"), GroupColor::DarkGrey);
    addRow(tree.file("b"), GroupColor::Brown);
    addRow(tree.file("c"), GroupColor::DarkGrey);
    select({2});
    platform::MessageBox::setNextAnswers({platform::MessageBox::Yes, platform::MessageBox::Yes});
    window.mnuDel_Click();
    select({1});
    window.mnuSelDupeGroup_Click();
    EXPECT_EQ(selectionMarks(), "xx");
}

// ---- column descriptions

class ColumnTips : public Actions, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// Clicks the middle of a header section; the tooltip must describe that column, and the row order
// must not change. A mouse move over the list clears the tooltip.
TEST_P(ColumnTips, HeaderClickShowsTheDescriptionAndMovingClearsIt) {
    addFiles("ab");
    window.show();
    QHeaderView* header = window.ListView1->header();
    const int section = GetParam().first;
    // The section's viewport offset plus half its width, at half the header's height, is its
    // centre.
    const QPoint centre(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(window.ListView1->toolTip().toStdString(), GetParam().second);
    EXPECT_EQ(rowNames(), "ab");
    window.ListView1_MouseMove();
    EXPECT_TRUE(window.ListView1->toolTip().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColumnTips,
    ::testing::Values(std::pair(0, "This column contains the path and filename"),
                      std::pair(1, "This column contains the file-size in Bytes"),
                      std::pair(2, "This column contains how many percent the the compared file-names match"),
                      std::pair(3, "This column contains True or False for the compared file-size match"),
                      std::pair(4,
                                "This column contains True or False for the compared file-content match")));

} // namespace
