#include "search/FileCollector.h"

#include "compare/ContentSample.h"
#include "platform/FileSystem.h"
#include "platform/FolderListing.h"
#include "platform/NativePath.h"

namespace search {

void FileCollector::WalkFolderTree(const std::string& folder) {
    FolderQueue.push_back(folder);
    steps_.restart();
    ScanFolder();
    FolderQueue.pop_front();
    while (!FolderQueue.empty()) {
        if (!steps_.yieldAndCheckCancel()) ScanFolder();
        FolderQueue.pop_front();
    }
}

void FileCollector::ScanFolder() {
    const std::string folder = FolderQueue.front();
    bool folderStarted = false;
    // One buffer for every path of the folder spares an allocation per entry.
    std::string path = folder;
    const platform::OpenFolder openFolder(folder);
    for (const platform::ListedEntry& entry : platform::listFolder(folder)) {
        if (steps_.yieldAndCheckCancel()) return;
        if (entry.name == "." || entry.name == "..") continue;
        path.resize(folder.size());
        path += entry.name;
        if (entry.kind == platform::EntryKind::Folder) {
            if (subfolders_) FolderQueue.push_back(path + platform::kSeparator);
            continue;
        }
        // The open file gives the size and the sample; only a file that cannot be opened is asked
        // for its size by name.
        const platform::ReadOnlyFile file(openFolder, entry.name, path);
        const std::optional<std::int64_t> size = file.isOpen() ? file.length() : platform::fileLength(path);
        // An entry that vanished or cannot be read by its name gets no row.
        if (!size) continue;
        if (!folderStarted) context_.table.beginFolder(folder);
        folderStarted = true;
        const std::int64_t k = context_.table.add(entry.name, *size);
        steps_.sampleYield();
        context_.table.setSample(k, compare::ReadContentSample(file));
    }
}

} // namespace search
