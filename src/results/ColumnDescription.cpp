/*
 * Maps a results column's caption to its tooltip text by a linear search of a fixed table of five
 * caption and description pairs; a caption not in the table yields nothing.
 */
#include "results/ColumnDescription.h"

#include <array>
#include <utility>

namespace results {

std::optional<QString> ColumnDescription(const QString& caption) {
    // Built once, on the first call; the compare is exact and case-sensitive, so "size" finds
    // nothing.
    static const std::array<std::pair<QString, QString>, 5> descriptions = {{
        {QStringLiteral("Path\\File"), QStringLiteral("This column contains the path and filename")},
        {QStringLiteral("Size"), QStringLiteral("This column contains the file-size in Bytes")},
        {QStringLiteral("Match Name"),
         QStringLiteral("This column contains how many percent the the compared file-names match")},
        {QStringLiteral("Match Size"),
         QStringLiteral("This column contains True or False for the compared file-size match")},
        {QStringLiteral("Match Content"),
         QStringLiteral("This column contains True or False for the compared file-content match")},
    }};
    for (const auto& [name, description] : descriptions)
        if (name == caption) return description;
    return std::nullopt;
}

} // namespace results
