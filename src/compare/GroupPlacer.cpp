#include "compare/GroupPlacer.h"

#include "compare/PassView.h"

namespace compare {
namespace {

results::GroupColor flipped(results::GroupColor color) {
    return color == results::GroupColor::Brown ? results::GroupColor::DarkGrey : results::GroupColor::Brown;
}

} // namespace

void GroupPlacer::AddPairRows(const PairFile& first, const PairFile& second, const PairMatch& match) {
    const std::int64_t rowSecond = list_.FindResultRow(second.path);
    const std::int64_t rowFirst = list_.FindResultRow(first.path);
    if (rowSecond == -1 && rowFirst == -1) {
        color_ = flipped(color_);
        if (list_.FindResultRow(first.path) == -1) addRow(list_.count() + 1, color_, first, match);
        // The second file is listed here only when both entries name the same path.
        if (list_.FindResultRow(second.path) == -1) addRow(list_.count() + 1, color_, second, match);
    } else if (rowSecond != -1 && rowFirst == -1) {
        addRow(rowSecond, list_.rowColor(rowSecond), first, match);
    } else if (rowFirst != -1 && rowSecond == -1) {
        addRow(rowFirst, list_.rowColor(rowFirst), second, match);
    }
}

void GroupPlacer::addRow(std::int64_t position, results::GroupColor color, const PairFile& file,
                         const PairMatch& match) {
    list_.FileIconIndex(file.path);
    list_.AddResultRow(
        position, color,
        results::ResultRow{file.path, file.size, match.namePercent, match.sizesEqual, match.contentEqual});
    view_.setListCount(list_.count());
}

} // namespace compare
