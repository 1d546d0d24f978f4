#pragma once
#include "search/FileCollector.h"

#include <QString>
#include <string>
#include <vector>

namespace search {

inline const QString kFormatMessageTitle = QStringLiteral("Please enter an exsisting directory");

// The seven lines of the search-text format message, joined by line feeds.
QString FormatMessageText();

// True when the path is the root folder of an entry of the drive list.
bool IsDriveRoot(const std::string& path, const std::vector<std::string>& drives);

// Splits the search text at ";", tests each folder and walks each valid one in written order.
// An empty or invalid entry stops the list with the format message.
void CollectFiles(const std::string& text, SearchContext& context, FileCollector& collector);

} // namespace search
