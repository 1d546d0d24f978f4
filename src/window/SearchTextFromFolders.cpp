#include "window/SearchTextFromFolders.h"

#include "platform/NativePath.h"

QString SearchTextFromFolders(const QStringList& folders) {
    QStringList entries;
    for (QString folder : folders) {
        // An empty entry stays empty: a lone separator would name the root of everything.
        if (folder.isEmpty()) {
            entries << folder;
            continue;
        }
        while (folder.endsWith(QLatin1Char(platform::kSeparator)))
            folder.chop(1);
        entries << folder + QLatin1Char(platform::kSeparator);
    }
    return entries.join(QLatin1Char(';'));
}
