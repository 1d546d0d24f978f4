/*
 * Tests the folder picker that fills a search text. OK writes the listed folders, each ending in
 * one separator, joined with ';'; Cancel leaves the text as it was; Add and Remove edit the list;
 * closing the picker destroys it, also while a FUSE mount holds its listing. The picker is held in
 * a QPointer, so a test can see when it has been destroyed.
 */
#include "window/frmBrowse.h"

#include "platform/DriveList.h"
#include "support/SlowMount.h"
#include "support/TempTree.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

// The picker over a search text that already holds something, so a change always shows.
class Browse : public ::testing::Test {
protected:
    Browse() { searchText.setText("before"); }
    // Once the picker has been closed and destroyed, the QPointer is null and deleting it does
    // nothing.
    ~Browse() override { delete picker.data(); }

    void addEntries(const QStringList& entries) {
        for (const QString& entry : entries)
            picker->lstDirs->addItem(entry);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < picker->lstDirs->count(); ++i)
            texts << picker->lstDirs->item(i)->text();
        return texts;
    }
    // Highlights a folder in the tree as a click on it would.
    void highlight(const std::string& folder) {
        // The tree's model is a QFileSystemModel, so a folder's index comes straight from its
        // path.
        auto* model = qobject_cast<QFileSystemModel*>(picker->cstDir->model());
        picker->cstDir->setCurrentIndex(model->index(QString::fromStdString(folder)));
    }

    QLineEdit searchText;
    // Declared after `searchText`, so the picker is built after the line edit it writes to. The
    // destructor deletes it before that line edit goes.
    QPointer<frmBrowse> picker = new frmBrowse(&searchText);
};

struct OkCase {
    const char* name;
    QStringList entries;
    const char* searchText;
};

void PrintTo(const OkCase& c, std::ostream* out) {
    *out << c.name;
}

class BrowseOk : public Browse, public ::testing::WithParamInterface<OkCase> {};

TEST_P(BrowseOk, WritesTheSearchTextAndHides) {
    picker->show();
    addEntries(GetParam().entries);
    click(picker->btnOk);
    EXPECT_EQ(searchText.text().toStdString(), GetParam().searchText);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(entries(), GetParam().entries);
}

// The cases show a missing separator being added, a doubled one cut to one, the same folder
// written twice, an empty list giving empty text, and the list being left unchanged.
INSTANTIATE_TEST_SUITE_P(Table, BrowseOk,
                         ::testing::Values(OkCase{"EmptyList", {}, ""}, OkCase{"RootAlone", {"/"}, "/"},
                                           OkCase{"SeparatorAppended", {"/Data/Photos"}, "/Data/Photos/"},
                                           OkCase{"CaseKept", {"/", "/Data/Photos/"}, "/;/Data/Photos/"},
                                           OkCase{"SameFolderTwice", {"/srv/a", "/srv/a"}, "/srv/a/;/srv/a/"},
                                           OkCase{"OneSeparatorOnly", {"/srv/a//"}, "/srv/a/"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Browse, CancelHidesAndKeepsListAndSearchText) {
    picker->show();
    addEntries({"/srv"});
    click(picker->btnCancel);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(searchText.text(), "before");
    picker->show();
    EXPECT_EQ(entries(), QStringList({"/srv"}));
}

// Before anything is highlighted, Add takes "/", the folder the picker opens at. After the
// highlight, each Add takes that folder without its trailing separator, which chopped(1) drops
// from TempTree's path.
TEST_F(Browse, AddTakesTheOpenFolderUntilAnotherIsHighlighted) {
    TempTree tree;
    const std::string folder = tree.folder("Some Folder");
    click(picker->btnAdd);
    highlight(folder);
    click(picker->btnAdd);
    click(picker->btnAdd);
    const QString added = QString::fromStdString(folder).chopped(1);
    EXPECT_EQ(entries(), QStringList({"/", added, added}));
}

TEST_F(Browse, RemoveTakesTheSelectedEntryOnlyAndLeavesNoneSelected) {
    addEntries({"/a", "/b", "/c"});
    // No row is current yet, so this first Remove must leave all three entries.
    click(picker->btnRem);
    EXPECT_EQ(entries().size(), 3);
    picker->lstDirs->setCurrentRow(1);
    click(picker->btnRem);
    EXPECT_EQ(entries(), QStringList({"/a", "/c"}));
    EXPECT_TRUE(picker->lstDirs->selectedItems().isEmpty());
    // A second click finds nothing selected and removes nothing.
    click(picker->btnRem);
    EXPECT_EQ(entries(), QStringList({"/a", "/c"}));
}

TEST_F(Browse, StartsAtTheRootAndListsTheDrivesWithoutShowing) {
    // The drive list is filled as soon as the picker is built, while it is still hidden.
    EXPECT_EQ(picker->driveEntries(), platform::mountedVolumes());
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->hdd->currentText(), "/");
    EXPECT_EQ(picker->highlightedFolder(), "/");
}

TEST_F(Browse, ClosingThroughTheFrameDestroysIt) {
    picker->show();
    picker->close();
    // qWaitFor runs the event loop, which lets the deferred destruction happen and clear the
    // QPointer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker.isNull(); }));
}

// A disk that stops answering while the picker lists its folders: closing the picker through its
// frame must not wait for that listing.
TEST_F(Browse, ClosingItWhileADiskHoldsItsListingLeavesTheWindowFree) {
    TempTree tree;
    const std::string gone = tree.root() + "gone";
    std::ofstream(gone) << "x";
    const std::string folder = tree.folder("mnt");
    SlowMount mount;
    // An empty result means the mount came up; otherwise it names what was missing, and the test
    // is skipped.
    const std::string missing = mount.start(folder, {"--gone-while", QString::fromStdString(gone)});
    if (!missing.empty()) GTEST_SKIP() << missing;
    // The disk answers after 3 s at the latest, so a window held by it fails the test, not hangs it.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // Waits until the test says it is done or 3 s pass, then removes `gone`, which lets the disk
    // answer.
    std::thread answerLate([&] {
        std::unique_lock lock(mutex);
        ended.wait_for(lock, std::chrono::seconds(3), [&] { return done; });
        std::remove(gone.c_str());
    });
    // Builds a new picker now, so its drive list is read while the mount exists.
    delete picker.data();
    picker = new frmBrowse(&searchText);
    picker->show();
    // Drive entries have no trailing separator, so the mount folder is looked up with its
    // separator cut off.
    picker->hdd->setCurrentIndex(picker->hdd->findText(QString::fromStdString(folder).chopped(1)));
    picker->hdd_Change();
    // The listing of the mount now waits for slow/, which the disk does not answer.
    QTest::qWait(300);
    QElapsedTimer took;
    took.start();
    picker->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker.isNull(); }, 3000));
    // Closing must return within a second, even though the mount's listing never finishes.
    EXPECT_LT(took.elapsed(), 1000);
    {
        // Setting `done` under the lock and waking the thread lets it end at once, so join does
        // not wait out the full 3 s.
        const std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_all();
    answerLate.join();
}

} // namespace
