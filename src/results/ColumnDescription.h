#pragma once
#include <QString>
#include <optional>

namespace results {

// The tooltip that explains a results column, found by the column's caption; nothing for an unknown caption.
std::optional<QString> ColumnDescription(const QString& caption);

} // namespace results
