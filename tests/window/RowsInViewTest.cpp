#include "window/frmApp.h"

#include "results/ResultsModel.h"
#include "support/OpenedUrls.h"
#include "support/TempTree.h"
#include "window/MessageBox.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

using results::GroupColor;

namespace {

// A running pass whose newest rows are not in view yet: the view shows files a, b (dark grey) and
// c, d (brown) with b selected; then the pass adds x above a and y above c, not yet shown. Actions
// on the selection must reach the files the user selected.
class RowsNotYetInView : public ::testing::Test {
protected:
    RowsNotYetInView() : window(QString::fromStdString(settings.root() + "settings.qzt")) {
        add(1, "a", GroupColor::DarkGrey);
        add(2, "b", GroupColor::DarkGrey);
        add(3, "c", GroupColor::Brown);
        add(4, "d", GroupColor::Brown);
        window.ListView1->selectionModel()->select(window.resultsModel().index(1, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        window.resultsModel().beginBatch();
        add(1, "x", GroupColor::DarkGrey);
        add(4, "y", GroupColor::Brown);
    }

    void add(std::int64_t position, const std::string& name, GroupColor color) {
        window.resultsModel().AddResultRow(position, color, results::ResultRow{tree.file(name)});
    }
    // The files of the rows the view shows selected.
    std::string selectedNames() const {
        std::string names;
        for (const QModelIndex& index : window.ListView1->selectionModel()->selectedRows())
            names += index.data().toString().toStdString().back();
        std::sort(names.begin(), names.end());
        return names;
    }
    bool exists(const std::string& name) const {
        return QFile::exists(QString::fromStdString(tree.root() + name));
    }

    TempTree settings;
    TempTree tree;
    frmApp window;
    OpenedUrls opened;
};

TEST_F(RowsNotYetInView, DeleteRemovesTheSelectedFile) {
    ASSERT_EQ(window.ListView1->model()->rowCount(), 4);
    platform::MessageBox::setNextAnswers({platform::MessageBox::Yes, platform::MessageBox::Yes});
    window.mnuDel_Click();
    EXPECT_FALSE(exists("b"));
    for (const char* kept : {"a", "c", "d", "x", "y"})
        EXPECT_TRUE(exists(kept)) << kept;
    EXPECT_EQ(window.resultsModel().count(), 5);
    EXPECT_EQ(window.ListView1->model()->rowCount(), 5);
}

TEST_F(RowsNotYetInView, DoubleClickOpensTheSelectedFile) {
    window.ListView1_DblClick();
    EXPECT_EQ(opened.paths, QStringList({QString::fromStdString(tree.root() + "b")}));
}

TEST_F(RowsNotYetInView, SelectDupeGroupWidensToTheSelectedFilesGroup) {
    window.mnuSelDupeGroup_Click();
    EXPECT_EQ(selectedNames(), "abx");
}

} // namespace
