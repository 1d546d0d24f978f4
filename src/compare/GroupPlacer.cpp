#include "compare/GroupPlacer.h"

#include "compare/PassView.h"

namespace compare {
namespace {

constexpr results::ResultsModel::RowId kNoRow = results::ResultsModel::kNoRow;

results::GroupColor flipped(results::GroupColor color) {
    return color == results::GroupColor::Brown ? results::GroupColor::DarkGrey : results::GroupColor::Brown;
}

} // namespace

// Rows are found and placed by row, not by position: the row of a file stands at the position
// FindResultRow gives, and inserting just above it is inserting at that position.
void GroupPlacer::AddPairRows(const PairFile& first, const PairFile& second, const PairMatch& match) {
    const RowId rowSecond = list_.findRow(second.path);
    const RowId rowFirst = list_.findRow(first.path);
    AddPairRows(first, rowFirst, second, rowSecond, match);
}

GroupPlacer::PairRows GroupPlacer::AddPairRows(const PairFile& first, RowId rowFirst, const PairFile& second,
                                               RowId rowSecond, const PairMatch& match) {
    if (rowSecond == kNoRow && rowFirst == kNoRow) {
        color_ = flipped(color_);
        rowFirst = addRow(kNoRow, color_, first, match);
        // The second file has a row now only when both entries name the same path.
        rowSecond =
            results::samePath(first.path, second.path) ? rowFirst : addRow(kNoRow, color_, second, match);
    } else if (rowSecond != kNoRow && rowFirst == kNoRow) {
        rowFirst = addRow(rowSecond, list_.colorOf(rowSecond), first, match);
    } else if (rowFirst != kNoRow && rowSecond == kNoRow) {
        rowSecond = addRow(rowFirst, list_.colorOf(rowFirst), second, match);
    }
    return PairRows{rowFirst, rowSecond};
}

GroupPlacer::RowId GroupPlacer::addRow(RowId below, results::GroupColor color, const PairFile& file,
                                       const PairMatch& match) {
    list_.FileIconIndex(file.path);
    const RowId row = list_.addRowAbove(
        below, color, file.path,
        results::RowValues{file.size, match.namePercent, match.sizesEqual, match.contentEqual, match.later},
        file.folderNumber);
    view_.setListCount(list_.count());
    return row;
}

} // namespace compare
