#include "results/ResultsModel.h"
#include "window/FileIconSource.h"
#include "window/frmApp.h"

#include "support/TempTree.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

TEST(FileIconSource, AFileThatCannotBeFoundHasNoIconAndLeavesItsTypesIconAlone) {
    TempTree tree;
    FileIconSource icons;
    EXPECT_TRUE(icons.icon(tree.root() + "gone.bin").isNull());
    EXPECT_FALSE(icons.icon(tree.file("here.bin")).isNull());
}

// The name's text form names no file: the icon is found by the path's own bytes.
TEST(FileIconSource, ANameThatIsNotUtf8GetsTheIconOfItsTypeAndSparesTheOthers) {
    TempTree tree;
    FileIconSource icons;
    EXPECT_TRUE(icons.icon(tree.root() + "gone\xe9.bin").isNull());
    EXPECT_FALSE(icons.icon(tree.file("caf\xe9.bin")).isNull());
    EXPECT_FALSE(icons.icon(tree.file("plain.bin")).isNull());
}

class RowIcons : public ::testing::Test {
protected:
    RowIcons() : window(QString::fromStdString(settings.root() + "settings.qzt")) {}

    void search(const std::string& folder) {
        window.txtSearch->setText(QString::fromLocal8Bit(folder));
        window.chkFcontent->setChecked(true);
        QTest::mouseClick(window.btnSearch, Qt::LeftButton);
    }
    int rowHeight(int row) const {
        return window.ListView1->visualRect(window.ListView1->model()->index(row, 0)).height();
    }

    TempTree settings;
    frmApp window;
};

// A Latin-1 name among others of its type, then a second search: every row shows its icon.
TEST_F(RowIcons, EveryRowOfASearchOverANameThatIsNotUtf8HasItsIcon) {
    TempTree latin;
    latin.file("caf\xe9.bin", "same");
    latin.file("cafe.bin", "same");
    TempTree plain;
    plain.file("a.bin", "other");
    plain.file("b.bin", "other");
    for (const TempTree* tree : {&latin, &plain}) {
        search(tree->root());
        ASSERT_EQ(window.resultsModel().count(), 2);
        for (std::int64_t position = 1; position <= 2; ++position)
            EXPECT_FALSE(window.resultsModel().rowIcon(position).isNull()) << tree->root() << position;
    }
}

// The list takes every row's height from its first row: one without an icon must not shrink them.
TEST_F(RowIcons, ARowWithoutAnIconIsAsHighAsOneWithAnIcon) {
    TempTree tree;
    const std::string missing = tree.root() + "gone.bin";
    const std::string present = tree.file("here.txt");
    results::ResultsModel& model = window.resultsModel();
    for (const std::string& path : {present, missing}) {
        model.FileIconIndex(path);
        model.AddResultRow(model.count() + 1, results::GroupColor::DarkGrey, results::ResultRow{path});
    }
    window.show();
    const int withIcon = rowHeight(0);
    model.clearResults();
    for (const std::string& path : {missing, present}) {
        model.FileIconIndex(path);
        model.AddResultRow(model.count() + 1, results::GroupColor::DarkGrey, results::ResultRow{path});
    }
    ASSERT_TRUE(model.rowIcon(1).isNull());
    EXPECT_EQ(rowHeight(0), withIcon);
    EXPECT_EQ(rowHeight(1), withIcon);
}

} // namespace
