#pragma once
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace results {

inline const QString kDeleteConfirmTitle = QStringLiteral("Confirm File Deletion");
inline const QString kDeleteFailedTitle = QStringLiteral("Files Not Deleted");

// The question asked before the selected files are deleted.
QString DeleteConfirmText(std::int64_t selectedRows);

// Names the files whose deletion failed; a long list is cut after its first names.
QString DeleteFailedText(const std::vector<std::string>& paths);

} // namespace results
