/*
 * Tests results::ResultsModel outside batches: rows are added at 1-based positions, found by path,
 * removed, cleared, and read back through the Qt item-model interface with colors, fonts,
 * alignment and icons. The fixture's icon provider hands out one cached icon per extension. Each
 * add first calls FileIconIndex for the path so the row can show its icon. Rows can also be given
 * as folder and name, added above a row id, and found by either form. Free functions for
 * byte-count text and group colors are checked at the end.
 */
#include "results/ResultsModel.h"

#include <QBrush>
#include <QFont>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using results::GroupColor;
using results::ResultRow;

// An icon of one solid color per file extension, none for ".none".
QIcon iconFor(const std::string& path) {
    // Without a dot, rfind gives npos and npos + 1 wraps to 0, so the whole path counts as the
    // extension.
    const std::string extension = path.substr(path.rfind('.') + 1);
    if (extension == "none") return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(extension == "txt" ? Qt::red : Qt::blue);
    return QIcon(pixmap);
}

class ResultsList : public ::testing::Test {
protected:
    // The provider answers at once with the icon, so its later-answer argument is ignored. The
    // icons map is filled on the first use of each extension.
    ResultsList() {
        // One icon per extension, created once, as a desktop icon provider hands them out.
        model.setIconProvider([this](const std::string& path, const auto&) -> std::optional<QIcon> {
            const std::string extension = path.substr(path.rfind('.') + 1);
            auto found = icons.find(extension);
            if (found == icons.end()) found = icons.emplace(extension, iconFor(path)).first;
            return found->second;
        });
    }

    // FileIconIndex must come first, because a row whose path had no FileIconIndex call shows no
    // icon.
    void add(std::int64_t position, GroupColor color, const std::string& path, std::int64_t size = 1234) {
        model.FileIconIndex(path);
        model.AddResultRow(position, color, ResultRow{path, size, 75, true, false});
    }

    std::vector<std::string> paths() const {
        std::vector<std::string> all;
        for (std::int64_t p = 1; p <= model.count(); ++p)
            all.push_back(model.row(p).path);
        return all;
    }

    // The pixmaps are solid, so the top-left pixel gives the icon's color.
    QRgb iconColor(std::int64_t position) const {
        return model.rowIcon(position).pixmap(16, 16).toImage().pixel(0, 0);
    }

    std::map<std::string, QIcon> icons;
    results::ResultsModel model;
};

// Outside a batch, count and rowCount agree, and a missing path gives -1.
TEST_F(ResultsList, EmptyListFindsNothingAndTakesAFirstRow) {
    EXPECT_EQ(model.FindResultRow("/a.txt"), -1);
    add(1, GroupColor::DarkGrey, "/a.txt");
    EXPECT_EQ(model.count(), 1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.FindResultRow("/a.txt"), 1);
}

// Trace: a, then b below it, then c at the top and d appended give c, a, b, d. Sizes show grouped
// with a B suffix, and the flags show as True and False.
TEST_F(ResultsList, InsertMovesRowsDownKeepingTheirTextsColorsAndIcons) {
    add(1, GroupColor::DarkGrey, "/a.txt", 1000);
    add(2, GroupColor::Brown, "/b.bin", 5);
    add(1, GroupColor::Brown, "/c.bin", 7);
    add(4, GroupColor::DarkGrey, "/d.txt", 9);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/c.bin", "/a.txt", "/b.bin", "/d.txt"}));
    EXPECT_EQ(model.rowTexts(2), (QStringList{"/a.txt", "1,000 B", "75%", "True", "False"}));
    EXPECT_EQ(model.rowColor(1), GroupColor::Brown);
    EXPECT_EQ(model.rowColor(2), GroupColor::DarkGrey);
    EXPECT_EQ(model.rowColor(3), GroupColor::Brown);
    EXPECT_EQ(iconColor(2), QColor(Qt::red).rgb());
    EXPECT_EQ(iconColor(3), QColor(Qt::blue).rgb());
    EXPECT_EQ(model.FindResultRow("/b.bin"), 3);
    EXPECT_EQ(model.FindResultRow("/d.txt"), 4);
}

// Paths match byte for byte, so a change of case or a trailing blank makes a different path.
TEST_F(ResultsList, PathsThatDifferInCaseAreDifferentRows) {
    add(1, GroupColor::DarkGrey, "/dir/File.txt");
    EXPECT_EQ(model.FindResultRow("/dir/file.txt"), -1);
    EXPECT_EQ(model.FindResultRow("/dir/File.txt "), -1);
    EXPECT_EQ(model.FindResultRow("/dir/File.txt"), 1);
}

// Valid positions run from 1 to count + 1, so 3 in a one-row list and 0 are both refused.
TEST_F(ResultsList, PositionOutsideTheListAddsNothing) {
    add(1, GroupColor::DarkGrey, "/a.txt");
    add(3, GroupColor::DarkGrey, "/b.txt");
    add(0, GroupColor::DarkGrey, "/c.txt");
    EXPECT_EQ(paths(), (std::vector<std::string>{"/a.txt"}));
}

TEST_F(ResultsList, EveryCellIsBoldInItsRowColorAndTheSizeColumnsAlignRight) {
    add(1, GroupColor::Brown, "/a.txt");
    add(2, GroupColor::DarkGrey, "/b.txt");
    // Brown comes first and DarkGrey second, in the order rows 0 and 1 were added.
    const QColor colors[] = {QColor(128, 64, 0), QColor(64, 64, 64)};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex index = model.index(row, column);
            EXPECT_TRUE(model.data(index, Qt::FontRole).value<QFont>().bold());
            EXPECT_EQ(model.data(index, Qt::ForegroundRole).value<QBrush>().color(), colors[row]);
            const int alignment = model.data(index, Qt::TextAlignmentRole).toInt();
            EXPECT_EQ(alignment & Qt::AlignHorizontal_Mask, column == 0 ? Qt::AlignLeft : Qt::AlignRight);
            EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), alignment);
            EXPECT_FALSE(model.flags(index) & Qt::ItemIsEditable);
        }
    }
}

// The first caption holds one backslash, written doubled in the literal.
TEST_F(ResultsList, HeaderCaptions) {
    QStringList captions;
    for (int column = 0; column < model.columnCount(); ++column)
        captions << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(captions, (QStringList{"Path\\File", "Size", "Match Name", "Match Size", "Match Content"}));
}

// Only column 0 carries a decoration, and a null icon from the provider still leaves the row
// listed.
TEST_F(ResultsList, EachRowShowsItsOwnIconAndAFileWithoutOneStillGetsItsRow) {
    add(1, GroupColor::DarkGrey, "/a.txt");
    add(2, GroupColor::DarkGrey, "/b.none");
    add(3, GroupColor::DarkGrey, "/c.bin");
    EXPECT_EQ(model.count(), 3);
    EXPECT_TRUE(model.rowIcon(2).isNull());
    EXPECT_TRUE(model.data(model.index(1, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(iconColor(1), QColor(Qt::red).rgb());
    EXPECT_EQ(iconColor(3), QColor(Qt::blue).rgb());
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid());
}

// 101 rows of two extensions end with two stored icons, since the provider hands the same icon to
// every txt file.
TEST_F(ResultsList, FilesOfOneTypeShareOneStoredIcon) {
    for (int k = 1; k <= 100; ++k)
        add(k, GroupColor::DarkGrey, "/f" + std::to_string(k) + ".txt");
    add(101, GroupColor::DarkGrey, "/g.bin");
    EXPECT_EQ(model.iconCount(), 2u);
}

TEST_F(ResultsList, FindsRowsWhereverInsertsAndRemovalsMovedThem) {
    // Before each add the list holds k - 1 rows, so position k appends and every third file goes
    // to the top. /f3000.bin is the last file put at the top, so it is the row removed next.
    for (int k = 1; k <= 3000; ++k)
        add(k % 3 == 0 ? 1 : k, GroupColor::DarkGrey, "/f" + std::to_string(k) + ".bin");
    model.removeResultRow(1);
    EXPECT_EQ(model.FindResultRow("/f3000.bin"), -1);
    // Every 37th row is still found at its position after all the shifts.
    for (std::int64_t p = 1; p <= model.count(); p += 37)
        EXPECT_EQ(model.FindResultRow(model.row(p).path), p);
    add(1, GroupColor::Brown, "/f3000.bin");
    EXPECT_EQ(model.FindResultRow("/f3000.bin"), 1);
}

TEST_F(ResultsList, APathListedTwiceIsFoundAtItsLastRow) {
    add(1, GroupColor::DarkGrey, "/a.txt");
    add(2, GroupColor::DarkGrey, "/b.txt");
    add(3, GroupColor::DarkGrey, "/a.txt");
    // A duplicate path is reported at its later row, 3, not at row 1.
    EXPECT_EQ(model.FindResultRow("/a.txt"), 3);
}

TEST_F(ResultsList, RemovingARowKeepsTheOtherRowsIcons) {
    add(1, GroupColor::DarkGrey, "/a.txt");
    add(2, GroupColor::DarkGrey, "/b.bin");
    add(3, GroupColor::DarkGrey, "/c.txt");
    model.removeResultRow(1);
    EXPECT_EQ(paths(), (std::vector<std::string>{"/b.bin", "/c.txt"}));
    EXPECT_EQ(iconColor(1), QColor(Qt::blue).rgb());
    EXPECT_EQ(iconColor(2), QColor(Qt::red).rgb());
}

// The icons are dropped with the rows, so the next search's row gets its icon from the provider
// anew.
TEST_F(ResultsList, ClearingEmptiesRowsAndIconsAndTheNextSearchShowsItsOwnIcons) {
    add(1, GroupColor::DarkGrey, "/a.txt");
    add(2, GroupColor::DarkGrey, "/b.bin");
    model.clearResults();
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.iconCount(), 0u);
    add(1, GroupColor::DarkGrey, "/c.bin");
    EXPECT_EQ(iconColor(1), QColor(Qt::blue).rgb());
}

TEST_F(ResultsList, RowWithoutAnIconIndexForItsPathShowsNoIcon) {
    model.FileIconIndex("/a.txt");
    model.AddResultRow(1, GroupColor::DarkGrey, ResultRow{"/b.txt", 1, 0, false, false});
    EXPECT_TRUE(model.rowIcon(1).isNull());
}

TEST_F(ResultsList, NoProviderGivesRowsWithoutIcons) {
    model.setIconProvider(nullptr);
    add(1, GroupColor::DarkGrey, "/a.txt");
    EXPECT_TRUE(model.rowIcon(1).isNull());
}

TEST_F(ResultsList, EmitsRowSignalsSoAViewKeepsItsSelection) {
    add(1, GroupColor::DarkGrey, "/a.txt");
    add(2, GroupColor::DarkGrey, "/b.txt");
    QItemSelectionModel selection(&model);
    selection.select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // Signal rows are 0-based: adding at position 1 inserts row 0, and the selected row 1 moves
    // down to 2 with it.
    add(1, GroupColor::Brown, "/c.txt");
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 0);
    EXPECT_TRUE(selection.isRowSelected(2));
    EXPECT_FALSE(selection.isRowSelected(1));

    // Removing position 1 removes row 0, and the selection moves back to row 1.
    model.removeResultRow(1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_TRUE(selection.isRowSelected(1));

    // clearResults resets the model instead of removing rows one by one, which drops the
    // selection.
    model.clearResults();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_FALSE(selection.hasSelection());
}

// 40000 is past 32767, the largest signed 16-bit value.
TEST_F(ResultsList, MoreRowsThanASixteenBitPosition) {
    model.setIconProvider(nullptr);
    for (std::int64_t k = 1; k <= 40000; ++k)
        model.AddResultRow(k, GroupColor::DarkGrey, ResultRow{"/f" + std::to_string(k), 1, 0, false, false});
    EXPECT_EQ(model.rowCount(), 40000);
    EXPECT_EQ(model.FindResultRow("/f40000"), 40000);
}

// A file handed over as folder and name is the row of its full path, however the two were split.
struct PartsCase {
    const char* name;
    const char* folder;
    const char* fileName;
    const char* path;
};

void PrintTo(const PartsCase& c, std::ostream* out) {
    *out << c.name;
}

class FolderAndName : public ResultsList, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(FolderAndName, IsTheRowOfTheFullPath) {
    const results::PathParts parts{GetParam().folder, GetParam().fileName};
    const std::string path = GetParam().path;
    add(1, GroupColor::DarkGrey, "/other/x.bin");
    model.FileIconIndex(parts);
    // kNoRow as the row to go above appends the new row, here at position 2. RowValues sets the
    // size, the percent and the first flag, and the last flag stays false, as the texts show.
    model.addRowAbove(results::ResultsModel::kNoRow, GroupColor::Brown, parts,
                      results::RowValues{1000, 80, true});
    EXPECT_EQ(model.FindResultRow(path), 2);
    EXPECT_EQ(model.row(2).path, path);
    EXPECT_EQ(model.rowTexts(2),
              (QStringList{QString::fromStdString(path), "1,000 B", "80%", "True", "False"}));
    EXPECT_EQ(iconColor(2), QColor(Qt::red).rgb());
    EXPECT_NE(model.findRow(parts), results::ResultsModel::kNoRow);
    // splitPath may cut the path at another place than the case does, as with sub/a.txt, yet both
    // forms name the same row.
    EXPECT_EQ(model.findRow(parts), model.findRow(results::splitPath(path)));
    EXPECT_TRUE(results::samePath(parts, results::splitPath(path)));

    // A row added by full path is also found by its parts.
    model.clearResults();
    add(1, GroupColor::DarkGrey, path);
    EXPECT_NE(model.findRow(parts), results::ResultsModel::kNoRow);

    // The folder's number, as a pass hands it over, names the same row.
    model.clearResults();
    add(1, GroupColor::DarkGrey, "/other/x.bin");
    model.addRowAbove(results::ResultsModel::kNoRow, GroupColor::Brown, parts, {},
                      model.folderNumber(parts.folder));
    EXPECT_EQ(model.FindResultRow(path), 2);
    EXPECT_EQ(model.row(2).path, path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderAndName,
    ::testing::Values(PartsCase{"FolderAndName", "/dir/", "a.txt", "/dir/a.txt"},
                      PartsCase{"NameHoldingASeparator", "/dir/", "sub/a.txt", "/dir/sub/a.txt"},
                      PartsCase{"NoFolder", "", "plain.txt", "plain.txt"},
                      PartsCase{"RootFolder", "/", "a.txt", "/a.txt"}),
    [](const ::testing::TestParamInfo<PartsCase>& param) { return std::string(param.param.name); });

TEST_F(ResultsList, AddingAboveARowPutsTheNewRowAtThatRowsPosition) {
    add(1, GroupColor::DarkGrey, "/a.txt");
    add(2, GroupColor::Brown, "/b.txt");
    add(3, GroupColor::DarkGrey, "/c.txt");
    const results::ResultsModel::RowId b = model.findRow(results::splitPath("/b.txt"));
    EXPECT_EQ(model.colorOf(b), GroupColor::Brown);
    // Adding above b puts x at b's position 2 and moves b down to 3.
    model.addRowAbove(b, GroupColor::Brown, results::splitPath("/x.txt"), {});
    EXPECT_EQ(paths(), (std::vector<std::string>{"/a.txt", "/x.txt", "/b.txt", "/c.txt"}));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.rowColor(2), GroupColor::Brown);
    // An unlisted name, or a name in an unlisted folder, gives kNoRow.
    EXPECT_EQ(model.findRow(results::splitPath("/y.txt")), results::ResultsModel::kNoRow);
    EXPECT_EQ(model.findRow(results::splitPath("/nowhere/a.txt")), results::ResultsModel::kNoRow);
}

// FormatByteCount takes the digits as text, groups them by commas from the right and keeps a
// leading minus. The largest 64-bit value is the longest case.
TEST(FormatByteCount, GroupsDigitsByThree) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"123", "123"},
        {"999", "999"},
        {"1000", "1,000"},
        {"12345", "12,345"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"1234567890", "1,234,567,890"},
        {"2147483647", "2,147,483,647"},
        {"9223372036854775807", "9,223,372,036,854,775,807"},
        {"-123", "-123"},
        {"-1234", "-1,234"},
        {"-123456", "-123,456"},
    };
    for (const auto& [digits, grouped] : cases)
        EXPECT_EQ(results::FormatByteCount(digits), grouped) << digits;
}

TEST(GroupColors, AreBlueGreenRedValues) {
    // Each group color must match these QColor components.
    EXPECT_EQ(results::toQColor(GroupColor::Brown), QColor(128, 64, 0));
    EXPECT_EQ(results::toQColor(GroupColor::DarkGrey), QColor(64, 64, 64));
}

} // namespace
