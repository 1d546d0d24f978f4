#include "results/DeleteMessages.h"

#include "platform/NativePath.h"

namespace results {
namespace {

// More names than this would not fit on the screen.
constexpr std::size_t kMaxNamedFiles = 20;

} // namespace

QString DeleteConfirmText(std::int64_t selectedRows) {
    const QString plural = selectedRows >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("Are you sure you want to delete the selected file") + plural +
           QStringLiteral(" form your hard drive?");
}

QString DeleteFailedText(const std::vector<std::string>& paths) {
    QString text = paths.size() == 1 ? QStringLiteral("This file could not be deleted:")
                                     : QStringLiteral("These files could not be deleted:");
    for (std::size_t i = 0; i < paths.size() && i < kMaxNamedFiles; ++i)
        text += QLatin1Char('\n') + platform::displayPath(paths[i]);
    if (paths.size() > kMaxNamedFiles)
        text += QStringLiteral("\nand %1 more").arg(paths.size() - kMaxNamedFiles);
    return text;
}

} // namespace results
