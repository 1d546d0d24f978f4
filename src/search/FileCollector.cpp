#include "search/FileCollector.h"

#include "search/ReadAhead.h"

namespace search {

platform::WaitTurns FileCollector::waitTurns() const {
    SearchContext& context = context_;
    return platform::WaitTurns{[&context] { context.host.processEvents(); },
                               [&context] { return context.flags.cancelled; }};
}

void FileCollector::WalkFolderTree(const std::string& folder) {
    ReadAhead reader(folder, subfolders_, waitTurns());
    steps_.restart();
    // The first folder is scanned as the walk starts; each later one after a yield.
    for (bool first = true;; first = false) {
        if (!first && steps_.yieldAndCheckCancel()) return;
        const std::optional<FolderAnswer> next = reader.nextFolder();
        if (!next || !ScanFolder(reader, *next, folder)) return;
    }
}

bool FileCollector::ScanFolder(ReadAhead& reader, const FolderAnswer& answer, const std::string& root) {
    const std::string folder = root + answer.below;
    bool folderStarted = false;
    // The readers queue the subfolders in the listing's order: here only the files are taken.
    for (const platform::ListedEntry& entry : *answer.entries) {
        if (steps_.yieldAndCheckCancel()) return false;
        if (entry.kind != platform::EntryKind::File) continue;
        const std::optional<FileAnswer> file = reader.nextFile();
        if (!file) return false;
        // An entry that vanished or cannot be read by its name gets no row.
        if (!file->facts) continue;
        if (!folderStarted) context_.table.beginFolder(folder, root.size());
        folderStarted = true;
        const std::int64_t k = context_.table.add(entry.name, file->facts->size, file->facts->identity);
        steps_.sampleYield();
        context_.table.setSample(k, file->sample);
    }
    return true;
}

} // namespace search
