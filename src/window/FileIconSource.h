#pragma once
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <string>

// The small icon of a result row's file, from the desktop's icon theme.
class FileIconSource {
public:
    FileIconSource();
    QIcon icon(const std::string& path);

private:
    QFileIconProvider provider_;
    // Files of one suffix share their icon, so a long list asks the theme once per kind.
    QHash<QString, QIcon> bySuffix_;
};
