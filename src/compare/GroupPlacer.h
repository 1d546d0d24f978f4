#pragma once
#include "results/ResultsModel.h"

#include <cstdint>
#include <string_view>

namespace compare {

class PassView;

// The match texts a pair gives to each row it adds.
struct PairMatch {
    int namePercent = 0;
    bool sizesEqual = false;
    bool contentEqual = false;
    // Set instead of namePercent when the rows work their percentage out once they are read.
    results::PercentLater later{};
};

// One file of a matching pair: its path and its size as collected.
struct PairFile {
    PairFile(std::string_view fullPath, std::int64_t bytes)
        : path(results::splitPath(fullPath)), size(bytes) {}
    // The folder ends in a separator, as the file table keeps it.
    PairFile(std::string_view folder, std::string_view name, std::int64_t bytes)
        : path{folder, name}, size(bytes) {}

    results::PathParts path;
    std::int64_t size;
    // The list's number for path.folder when the caller has it.
    results::ResultsModel::FolderNumber folderNumber = results::ResultsModel::kNoFolder;
};

// Turns matching pairs into rows: a pair of unlisted files starts a new group at the end in the
// other color, an unlisted file joins its listed partner's group just above it, nothing is merged.
class GroupPlacer {
public:
    GroupPlacer(results::ResultsModel& list, PassView& view) : list_(list), view_(view) {}

    using RowId = results::ResultsModel::RowId;
    // The rows of a pair's two files once it is placed.
    struct PairRows {
        RowId first = results::ResultsModel::kNoRow;
        RowId second = results::ResultsModel::kNoRow;
    };

    // The first file is the earlier entry of the file table.
    void AddPairRows(const PairFile& first, const PairFile& second, const PairMatch& match);
    // The same for a caller that knows each file's row (kNoRow for none), so nothing is looked up.
    PairRows AddPairRows(const PairFile& first, RowId rowFirst, const PairFile& second, RowId rowSecond,
                         const PairMatch& match);

    results::GroupColor groupColor() const { return color_; }

private:
    // Adds the file just above a listed row, or at the end when `below` is no row; returns its row.
    RowId addRow(RowId below, results::GroupColor color, const PairFile& file, const PairMatch& match);

    results::ResultsModel& list_;
    PassView& view_;
    // The color of the newest group; brown at the start, so the first group is dark grey.
    results::GroupColor color_ = results::GroupColor::Brown;
};

} // namespace compare
