#include "results/ResultsModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

using results::GroupColor;
using results::ResultRow;

// The rows as a view knows them, rebuilt from the model's signals alone: each announced row's
// path is read from the model the moment it is announced, as a view would read it.
class ViewMirror {
public:
    explicit ViewMirror(const results::ResultsModel& model) : model_(model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int first, int last) {
                             for (int row = first; row <= last; ++row)
                                 rows_.insert(rows_.begin() + row, pathAt(row));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) {
                             rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { rows_.clear(); });
    }
    const std::vector<std::string>& rows() const { return rows_; }

private:
    std::string pathAt(int row) const {
        return model_.data(model_.index(row, 0), Qt::DisplayRole).toString().toStdString();
    }

    const results::ResultsModel& model_;
    std::vector<std::string> rows_;
};

class ResultsBatch : public ::testing::Test {
protected:
    void add(std::int64_t position, const std::string& path) {
        model.AddResultRow(position, GroupColor::DarkGrey, ResultRow{path, 1, 100, true, true});
    }
    // The same row added as a pass adds it: above the row standing at the position, or at the end.
    void addAbove(std::int64_t position, const std::string& path) {
        const auto below = position > model.count()
                               ? results::ResultsModel::kNoRow
                               : model.findRow(results::splitPath(model.row(position).path));
        model.addRowAbove(below, GroupColor::DarkGrey, results::splitPath(path), {1, 100, true, true});
    }
    std::vector<std::string> listed() const {
        std::vector<std::string> paths;
        for (std::int64_t k = 1; k <= model.count(); ++k)
            paths.push_back(model.row(k).path);
        return paths;
    }
    // The rows as a view reads them now, by the row numbers it was told of.
    std::vector<std::string> viewReading() const {
        std::vector<std::string> paths;
        for (int row = 0; row < model.rowCount(); ++row)
            paths.push_back(model.data(model.index(row, 0), Qt::DisplayRole).toString().toStdString());
        return paths;
    }
    std::set<std::string> selectedPaths() const {
        std::set<std::string> paths;
        for (const QModelIndex& index : selection.selectedRows())
            paths.insert(model.row(index.row() + 1).path);
        return paths;
    }
    std::string currentPath() const { return model.row(selection.currentIndex().row() + 1).path; }

    results::ResultsModel model;
    // Aborts the test program on any broken promise of the model to its views.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ViewMirror mirror{model};
    QItemSelectionModel selection{&model};
};

TEST_F(ResultsBatch, ViewsHearOfNewRowsAtPublishWhileThePassSeesThemAtOnce) {
    add(1, "/a");
    model.beginBatch();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    add(2, "/b");
    add(1, "/c");
    model.AddResultRow(3, GroupColor::Brown, ResultRow{"/d", 1, 100, true, true});
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.count(), 4);
    EXPECT_EQ(model.FindResultRow("/d"), 3);
    EXPECT_EQ(model.rowColor(3), GroupColor::Brown);

    model.publish();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(mirror.rows(), listed());
    model.publish();
    EXPECT_EQ(mirror.rows(), listed());
}

// Rows added in a batch at these 1-based positions, around a list of ten rows "/r1".."/r10" of
// which rows 3 to 6 and row 9 are selected and row 4 is current.
struct BatchCase {
    const char* name;
    std::vector<std::int64_t> positions;
};

class SelectionAcrossPublish : public ResultsBatch, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(SelectionAcrossPublish, StaysOnTheSameFiles) {
    for (int k = 1; k <= 10; ++k)
        add(k, "/r" + std::to_string(k));
    QItemSelection chosen(model.index(2, 0), model.index(5, 4));
    chosen.select(model.index(8, 0), model.index(8, 4));
    selection.select(chosen, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.setCurrentIndex(model.index(3, 0), QItemSelectionModel::NoUpdate);
    const std::set<std::string> before = selectedPaths();
    const std::string current = currentPath();

    model.beginBatch();
    int added = 0;
    for (std::int64_t position : GetParam().positions)
        add(position, "/new" + std::to_string(++added));
    model.publish();

    EXPECT_EQ(mirror.rows(), listed());
    EXPECT_EQ(selectedPaths(), before);
    EXPECT_EQ(currentPath(), current);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionAcrossPublish,
    ::testing::Values(BatchCase{"AppendedBelow", {11, 12, 13}}, BatchCase{"AtTheTop", {1, 1, 2}},
                      BatchCase{"InsideTheSelectedBlock", {5, 5, 7}}, BatchCase{"AboveTheCurrentRow", {4}},
                      BatchCase{"JoinersAndNewGroupsMixed", {3, 12, 13, 8, 1, 16, 11}},
                      BatchCase{"AboveRowsAddedInTheSameBatch", {11, 11, 11, 2, 13}}),
    [](const ::testing::TestParamInfo<BatchCase>& param) { return std::string(param.param.name); });

TEST_F(ResultsBatch, RemovingARowInABatchAnnouncesThePendingRowsFirst) {
    for (int k = 1; k <= 4; ++k)
        add(k, "/r" + std::to_string(k));
    model.beginBatch();
    add(2, "/x");
    add(6, "/y");
    model.removeResultRow(3);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(mirror.rows(), listed());
    EXPECT_EQ(model.FindResultRow("/r2"), -1);
}

TEST_F(ResultsBatch, AfterTheBatchEveryRowIsAnnouncedAtOnce) {
    model.beginBatch();
    add(1, "/a");
    model.endBatch();
    EXPECT_EQ(model.rowCount(), 1);
    add(1, "/b");
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(mirror.rows(), listed());
}

TEST_F(ResultsBatch, ClearingInABatchLeavesNothingToAnnounce) {
    model.beginBatch();
    add(1, "/a");
    model.clearResults();
    add(1, "/b");
    model.publish();
    EXPECT_EQ(mirror.rows(), (std::vector<std::string>{"/b"}));
}

// Random inserts with publishes in between, as a long pass makes them, by position and above a
// listed row; the views must always end up with exactly the model's rows, however the new rows
// interleave with the shown ones.
TEST_F(ResultsBatch, RandomBatchesAlwaysLeaveTheViewsWithTheModelsRows) {
    std::mt19937 random(7);
    model.beginBatch();
    int added = 0;
    for (int batch = 0; batch < 200; ++batch) {
        const int rows = static_cast<int>(random() % 12);
        for (int k = 0; k < rows; ++k) {
            const auto position =
                static_cast<std::int64_t>(random() % static_cast<unsigned>(model.count() + 1)) + 1;
            if (k % 2)
                add(position, "/f" + std::to_string(++added));
            else
                addAbove(position, "/f" + std::to_string(++added));
        }
        // A view that repaints before the rows are published still reads the rows it knows.
        ASSERT_EQ(viewReading(), mirror.rows()) << "batch " << batch;
        if (random() % 4 == 0 && model.count() > 0) {
            model.publish();
            model.removeResultRow(static_cast<std::int64_t>(random() % static_cast<unsigned>(model.count())) +
                                  1);
        }
        model.publish();
        ASSERT_EQ(mirror.rows(), listed()) << "batch " << batch;
    }
}

} // namespace
