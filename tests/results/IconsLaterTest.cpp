#include "results/ResultsModel.h"

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <map>

namespace {

using results::GroupColor;
using results::ResultRow;

// A list whose icons all come later, each when the test answers for its path.
class IconsLater : public ::testing::Test {
protected:
    IconsLater() {
        model.setIconProvider([this](const std::string& path, results::ResultsModel::IconAnswer later) {
            answers[path] = std::move(later);
            return std::optional<QIcon>();
        });
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        icon = QIcon(pixmap);
    }

    void add(std::int64_t position, const std::string& path) {
        model.FileIconIndex(path);
        model.AddResultRow(position, GroupColor::DarkGrey, ResultRow{path, 1, 100, true, true});
    }
    void addAbove(std::int64_t position, const std::string& path) {
        model.FileIconIndex(path);
        model.addRowAbove(model.findRow(results::splitPath(model.row(position).path)), GroupColor::DarkGrey,
                          results::splitPath(path), {1, 100, true, true});
    }
    void answer(const std::string& path) { answers.at(path)(icon); }
    // Which rows show an icon, as the views read them.
    std::string shownIcons() const {
        std::string marks;
        for (int row = 0; row < model.rowCount(); ++row)
            marks += model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>().isNull() ? '-' : 'I';
        return marks;
    }
    // The path of the view row each dataChanged named.
    std::vector<std::string> changedPaths() const {
        std::vector<std::string> paths;
        for (const QList<QVariant>& signal : changed) {
            const QModelIndex first = signal[0].toModelIndex();
            EXPECT_EQ(first, signal[1].toModelIndex());
            paths.push_back(model.data(first, Qt::DisplayRole).toString().toStdString());
        }
        return paths;
    }

    results::ResultsModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
    std::map<std::string, results::ResultsModel::IconAnswer> answers;
    QIcon icon;
};

TEST_F(IconsLater, AnIconGoesToItsOwnRowWhereverItNowStands) {
    add(1, "/a.txt");
    add(2, "/b.txt");
    add(3, "/c.txt");
    EXPECT_EQ(shownIcons(), "---");
    add(1, "/d.txt");
    answer("/b.txt");
    EXPECT_EQ(shownIcons(), "--I-");
    EXPECT_EQ(changedPaths(), std::vector<std::string>{"/b.txt"});
}

// A removed row, or a list emptied and filled again, has no row the late answer may go to.
TEST_F(IconsLater, AnAnswerForARowNoLongerListedIsDropped) {
    add(1, "/a.txt");
    add(2, "/b.txt");
    model.removeResultRow(1);
    answer("/a.txt");
    EXPECT_EQ(shownIcons(), "-");
    model.clearResults();
    add(1, "/x.txt");
    answer("/b.txt");
    EXPECT_EQ(shownIcons(), "-");
    EXPECT_TRUE(changed.isEmpty());
    answer("/x.txt");
    EXPECT_EQ(shownIcons(), "I");
}

// During a batch the views know only the published rows: a row they do not know yet is not
// announced as changed, and a known row is named by the place the views know it at.
TEST_F(IconsLater, DuringABatchOnlyRowsTheViewsKnowAreToldOf) {
    add(1, "/a.txt");
    add(2, "/b.txt");
    model.beginBatch();
    addAbove(2, "/new.txt");
    answer("/new.txt");
    answer("/b.txt");
    EXPECT_EQ(changedPaths(), std::vector<std::string>{"/b.txt"});
    EXPECT_EQ(shownIcons(), "-I");
    model.endBatch();
    EXPECT_EQ(shownIcons(), "-II");
}

// FileIconIndex's answer that comes before its row is added still goes to that row.
TEST_F(IconsLater, AnAnswerBeforeTheRowIsAddedIsKeptForIt) {
    model.FileIconIndex("/a.txt");
    answer("/a.txt");
    model.AddResultRow(1, GroupColor::DarkGrey, ResultRow{"/a.txt"});
    EXPECT_EQ(shownIcons(), "I");
}

} // namespace
