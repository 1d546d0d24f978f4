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

// A selected file with no identical copy that stays, as the second question names it.
struct NamedFile {
    std::string path;
    std::int64_t size = 0;
};

// The second question, asked when deleting would leave no copy of some files' contents, and the
// captions of its answers: delete them too, keep them and delete the rest, delete nothing.
QString LoneFilesText(const std::vector<NamedFile>& files, std::int64_t selectedFiles);
struct LoneFilesAnswers {
    QString deleteToo;
    QString keep;
    QString deleteNothing;
};
LoneFilesAnswers LoneFilesCaptions(std::size_t loneFiles);

// The status text while a delete checks a file for an identical copy, and while it removes one.
QString CheckingText(const std::string& path);
QString RemovingText(const std::string& path);
// The status text when the disk has not answered a removal for a while.
QString WaitingText(const std::string& path);
// The status text when the disk has not answered a read of the check for a while.
QString ReadWaitingText(const std::string& path);

} // namespace results
