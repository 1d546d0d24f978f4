#include "window/frmApp.h"

#include "platform/NativePath.h"
#include "results/ResultsModel.h"
#include "support/TempTree.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// "d3", "f12": built by appending, which also keeps GCC's overlap warning about literal + string quiet.
std::string numbered(const char* prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

// The real window running searches whose yields a test watches: the pass stores its rows, progress
// and row count between yields, and the window must show all of them whenever it handles events.
class PassDisplay : public ::testing::Test {
protected:
    PassDisplay() : window(QString::fromStdString(settings.root() + "settings.qzt")) {
        window.setSleep([](int) {});
        window.setEndProcess([] {});
        // One group of equal files: each newcomer is inserted above the group's first file.
        for (int folder = 0; folder < 4; ++folder)
            for (int file = 0; file < 100; ++file)
                tree.file(numbered("d", folder) + numbered("/f", file), "same content");
    }

    // Runs a search with the CPU slider at 1, so that the run yields every few dozen units of work;
    // the watcher runs at every round of event handling during the run.
    void search(const std::string& text, std::function<void()> watcher = {}) {
        window.findChild<QLineEdit*>("txtSearch")->setText(QString::fromStdString(text));
        window.findChild<QCheckBox*>("chkSubfolders")->setChecked(true);
        window.findChild<QCheckBox*>("chkFcontent")->setChecked(true);
        window.findChild<QSlider*>("sldCPU")->setValue(1);
        QTimer watch;
        if (watcher) QObject::connect(&watch, &QTimer::timeout, &window, watcher);
        watch.start(0);
        QTest::mouseClick(window.btnSearch, Qt::LeftButton);
    }

    std::int64_t rows() const { return window.resultsModel().count(); }
    int shownRows() const { return window.ListView1->model()->rowCount(); }
    QString listCount() const { return window.stbPanel2->text(); }
    int progress() const { return window.prbStatus->value(); }

    // Whether the view shows exactly the list's rows, in order.
    bool viewShowsTheList() const {
        const QAbstractItemModel& shown = *window.ListView1->model();
        if (shown.rowCount() != rows()) return false;
        for (int row = 0; row < shown.rowCount(); ++row)
            if (shown.index(row, 0).data().toString() !=
                platform::displayPath(window.resultsModel().row(row + 1).path))
                return false;
        return true;
    }

    std::set<std::string> selectedPaths() const {
        std::set<std::string> paths;
        for (const QModelIndex& index : window.ListView1->selectionModel()->selectedRows())
            paths.insert(window.resultsModel().row(index.row() + 1).path);
        return paths;
    }
    std::string currentPath() const {
        const QModelIndex current = window.ListView1->currentIndex();
        return current.isValid() ? window.resultsModel().row(current.row() + 1).path : std::string();
    }

    TempTree settings;
    TempTree tree;
    frmApp window;
};

TEST_F(PassDisplay, EveryYieldShowsTheRowsAndTheCountFoundSoFar) {
    int yieldsWithRows = 0;
    std::int64_t checked = 0;
    search(tree.root(), [&] {
        if (!window.searchRunning() || rows() == checked) return;
        checked = rows();
        ++yieldsWithRows;
        EXPECT_TRUE(viewShowsTheList()) << "at " << rows() << " rows";
        EXPECT_EQ(listCount(), QStringLiteral("ListCount: %1").arg(rows()));
    });
    EXPECT_GT(yieldsWithRows, 1);
    EXPECT_EQ(rows(), 400);
    EXPECT_TRUE(viewShowsTheList());
    EXPECT_EQ(listCount(), "ListCount: 400");
    // The last outer file of the pass is file 399 of 400.
    EXPECT_EQ(progress(), 99);
}

// The count under the list is always the list's own: an emptied list reads 0.
TEST_F(PassDisplay, ARunThatListsNothingShowsACountOfNone) {
    search(tree.root());
    ASSERT_EQ(listCount(), "ListCount: 400");
    TempTree unique;
    for (int file = 0; file < 5; ++file)
        unique.file(numbered("u", file), QByteArray::number(file));
    search(unique.root());
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(shownRows(), 0);
    EXPECT_EQ(listCount(), "ListCount: 0");
    // The last outer file is file 4 of 5.
    EXPECT_EQ(progress(), 80);
}

TEST_F(PassDisplay, ACancelledRunKeepsWhatTheCancelSawAndStopsBatching) {
    std::int64_t rowsAtCancel = -1;
    QString countAtCancel;
    int progressAtCancel = -1;
    search(tree.root(), [&] {
        if (!window.searchRunning() || rows() < 10) return;
        rowsAtCancel = rows();
        countAtCancel = listCount();
        progressAtCancel = progress();
        QTest::mouseClick(window.btnSearch, Qt::LeftButton);
    });
    ASSERT_GT(rowsAtCancel, 0);
    EXPECT_EQ(rows(), rowsAtCancel);
    EXPECT_TRUE(viewShowsTheList());
    EXPECT_EQ(listCount(), countAtCancel);
    EXPECT_EQ(progress(), progressAtCancel);

    // Rows added after the run reach the view at once, as the file actions rely on.
    window.resultsModel().AddResultRow(1, results::GroupColor::Brown,
                                       results::ResultRow{"/added", 1, 0, false, false});
    EXPECT_EQ(shownRows(), rowsAtCancel + 1);
}

TEST_F(PassDisplay, ASelectionMadeDuringTheRunStaysOnItsFiles) {
    std::set<std::string> chosen;
    std::string current;
    int checks = 0;
    std::int64_t checked = 0;
    search(tree.root(), [&] {
        if (!window.searchRunning() || rows() < 3) return;
        if (chosen.empty()) {
            // The group's first two files, below which every newcomer is inserted.
            QItemSelectionModel& selection = *window.ListView1->selectionModel();
            const QAbstractItemModel& shown = *window.ListView1->model();
            const int last = shown.rowCount() - 1;
            selection.select(QItemSelection(shown.index(last - 1, 0), shown.index(last, 4)),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            selection.setCurrentIndex(shown.index(last - 1, 0), QItemSelectionModel::NoUpdate);
            chosen = selectedPaths();
            current = currentPath();
            return;
        }
        if (rows() == checked) return;
        checked = rows();
        ++checks;
        EXPECT_EQ(selectedPaths(), chosen) << "at " << rows() << " rows";
    });
    ASSERT_EQ(chosen.size(), 2u);
    ASSERT_FALSE(current.empty());
    EXPECT_GT(checks, 0);
    EXPECT_EQ(selectedPaths(), chosen);
    EXPECT_EQ(currentPath(), current);
    EXPECT_EQ(window.resultsModel().FindResultRow(current), rows() - 1);
}

// A row height taken from the first row and no column sized to its contents: the view's layout at
// every yield never measures hundreds of thousands of rows.
TEST_F(PassDisplay, TheListNeverMeasuresEveryRow) {
    EXPECT_TRUE(window.ListView1->uniformRowHeights());
    const QHeaderView& header = *window.ListView1->header();
    for (int section = 0; section < header.count(); ++section)
        EXPECT_NE(header.sectionResizeMode(section), QHeaderView::ResizeToContents) << section;
}

} // namespace
