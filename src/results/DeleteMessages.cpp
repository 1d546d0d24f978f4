/*
 * Builds the texts a delete shows the user: the confirmation question, the list of files that
 * failed, the second question about files left with no identical copy and its answer captions, and
 * the status lines shown while files are checked, removed or waited on. Long file lists go through
 * one helper that cuts them after a fixed count and says how many were left out.
 */
#include "results/DeleteMessages.h"

#include "platform/NativePath.h"
#include "results/ResultsModel.h"

namespace results {
namespace {

// More names than this would not fit on the screen.
constexpr std::size_t kMaxNamedFiles = 20;
// The second question names only the first few: it asks about them, it does not list them.
constexpr std::size_t kMaxNamedLoneFiles = 5;

// One line per file, cut after `most` with a count of the rest.
QString fileLines(const std::vector<QString>& lines, std::size_t most) {
    // Each line starts with a newline, so the text joins straight after a heading; with most 2 and
    // 5 lines it holds two lines, then "and 3 more".
    QString text;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i)
        text += QLatin1Char('\n') + lines[i];
    if (lines.size() > most) text += QStringLiteral("\nand %1 more").arg(lines.size() - most);
    return text;
}

} // namespace

QString DeleteConfirmText(std::int64_t selectedRows) {
    // Zero and one selected rows both take the singular.
    const QString plural = selectedRows >= 2 ? QStringLiteral("s") : QString();
    return QStringLiteral("Are you sure you want to delete the selected file") + plural +
           QStringLiteral(" form your hard drive?");
}

QString DeleteFailedText(const std::vector<std::string>& paths) {
    std::vector<QString> lines;
    for (const std::string& path : paths)
        lines.push_back(platform::displayPath(path));
    // The heading follows the count of paths; an empty list gives the plural heading with no
    // lines.
    return (paths.size() == 1 ? QStringLiteral("This file could not be deleted:")
                              : QStringLiteral("These files could not be deleted:")) +
           fileLines(lines, kMaxNamedFiles);
}

QString LoneFilesText(const std::vector<NamedFile>& files, std::int64_t selectedFiles) {
    std::vector<QString> lines;
    for (const NamedFile& file : files)
        lines.push_back(platform::displayPath(file.path) + QStringLiteral(" (") +
                        FormatByteCount(QString::number(file.size)) + QStringLiteral(" B)"));
    const bool one = files.size() == 1;
    // The singular heading only when one file is named and one was selected; one file of three
    // selected gives "1 of the 3 selected files has ...".
    const QString head = one && selectedFiles == 1
                             ? QStringLiteral("The selected file has no identical copy that stays:")
                             : QStringLiteral("%1 of the %2 selected files %3 no identical copy that stays:")
                                   .arg(files.size())
                                   .arg(selectedFiles)
                                   .arg(one ? QStringLiteral("has") : QStringLiteral("have"));
    const QString tail = one ? QStringLiteral("Deleting it loses its contents for good.")
                             : QStringLiteral("Deleting them loses their contents for good.");
    return head + fileLines(lines, kMaxNamedLoneFiles) + QStringLiteral("\n\n") + tail;
}

LoneFilesAnswers LoneFilesCaptions(std::size_t loneFiles) {
    // The captions follow the count of lone files, matching the singular or plural wording of the
    // question.
    if (loneFiles == 1)
        return {QStringLiteral("Delete it too"), QStringLiteral("Keep it, delete the rest"),
                QStringLiteral("Delete nothing")};
    return {QStringLiteral("Delete them too"), QStringLiteral("Keep them, delete the rest"),
            QStringLiteral("Delete nothing")};
}

QString CheckingText(const std::string& path) {
    return QStringLiteral("Looking for an identical copy of ") + platform::displayPath(path);
}

QString RemovingText(const std::string& path) {
    return QStringLiteral("Deleting ") + platform::displayPath(path);
}

QString WaitingText(const std::string& path) {
    return QStringLiteral("Waiting for the disk to delete ") + platform::displayPath(path);
}

QString ReadWaitingText(const std::string& path) {
    return QStringLiteral("Waiting for the disk to read ") + platform::displayPath(path);
}

} // namespace results
