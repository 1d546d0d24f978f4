#pragma once
#include <QStringList>

// The search text for a list of folders: each ending in exactly one separator, joined by ";".
// Paths keep their case, since the file system tells them apart by it.
QString SearchTextFromFolders(const QStringList& folders);
