#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class EntryKind : unsigned char { File, Folder };

struct ListedEntry {
    std::string name;
    EntryKind kind;
};

// One folder's listing: "." and ".." first, then the entries sorted by their name bytes, so every
// run lists the same order. Hidden entries (a leading ".") and system entries (anything that is
// neither a regular file nor a folder: links, FIFOs, sockets, devices) are never listed.
// The folder is given as an open descriptor, which stays the caller's. A folder that cannot be read
// lists nothing, not even ".".
std::vector<ListedEntry> listOpenFolder(int folder);

// The first name a listing of the folder gives, or "" when it gives none.
std::string firstListedName(const std::string& folder);

} // namespace platform
