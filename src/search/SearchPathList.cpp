#include "search/SearchPathList.h"

#include "platform/DriveList.h"
#include "platform/FolderListing.h"
#include "platform/NativePath.h"
#include "platform/OffThread.h"

namespace search {
namespace {

std::vector<std::string> splitEntries(const std::string& text) {
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t cut = text.find(';'); cut != std::string::npos; cut = text.find(';', start)) {
        entries.push_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    entries.push_back(text.substr(start));
    return entries;
}

// Tests one entry and walks it; false when it is not a folder that can be searched. An empty entry
// never names the root, which only a separator the user wrote does.
bool walkEntry(std::string entry, SearchContext& context, FileCollector& collector) {
    if (entry.empty()) return false;
    if (entry.back() != platform::kSeparator) entry += platform::kSeparator;
    const std::optional<bool> listed = platform::callOffThread<bool>(
        [entry] { return platform::firstListedName(entry) == "."; }, collector.waitTurns());
    // A cancel during a test that does not answer ends the run; it is no fault of the text.
    if (!listed) return true;
    const bool valid = *listed || IsDriveRoot(entry, context.host.driveList());
    if (valid) collector.WalkFolderTree(entry);
    return valid;
}

} // namespace

QString FormatMessageText() {
    return QStringLiteral("Use following format\n\nFor single search:\n/test/something/\n\n"
                          "For multiple search:\n/test/;/media/disk/;/home/foldername/subfolder/");
}

bool IsDriveRoot(const std::string& path, const std::vector<std::string>& drives) {
    bool found = false;
    for (const std::string& drive : drives)
        found = found || platform::driveRootFolder(drive) == path;
    return found;
}

void CollectFiles(const std::string& text, SearchContext& context, FileCollector& collector) {
    std::string remaining = text;
    if (!remaining.empty() && remaining.back() == ';') remaining.pop_back();
    bool allValid = !text.empty();
    if (allValid) {
        for (const std::string& entry : splitEntries(remaining)) {
            allValid = walkEntry(entry, context, collector);
            if (!allValid) break;
        }
    }
    context.table.shrinkToFit();
    if (!allValid) context.host.showFormatMessage(kFormatMessageTitle, FormatMessageText());
}

} // namespace search
