/*
 * Lists the mount folders of real file systems from /proc/self/mounts. Each line's third field is
 * checked against a fixed list of pseudo types and its second field is unescaped. Only absolute
 * folders not yet seen are kept, in the order the table lists them.
 */
#include "platform/DriveList.h"

#include "platform/NativePath.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

constexpr std::array<std::string_view, 27> kPseudoTypes = {
    "proc",       "sysfs",       "tmpfs",    "devtmpfs", "devpts",      "cgroup",         "cgroup2",
    "securityfs", "pstore",      "debugfs",  "tracefs",  "mqueue",      "hugetlbfs",      "configfs",
    "fusectl",    "binfmt_misc", "autofs",   "bpf",      "efivarfs",    "ramfs",          "rpc_pipefs",
    "nsfs",       "selinuxfs",   "squashfs", "overlay",  "fuse.portal", "fuse.gvfsd-fuse"};

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// /proc/self/mounts writes a blank, tab, newline and backslash as a backslash and three octal digits.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
                           isOctal(field[i + 2]) && isOctal(field[i + 3]);
        if (octal) {
            // Example: \040 gives 0*64 + 4*8 + 0 = 32, a blank.
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// Types are matched whole, so any fuse type not in the list counts as real.
bool isPseudo(std::string_view type) {
    return std::find(kPseudoTypes.begin(), kPseudoTypes.end(), type) != kPseudoTypes.end();
}

} // namespace

std::vector<std::string> parseMountTable(std::string_view table) {
    std::vector<std::string> volumes;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, folder, type;
        // Lines with fewer than three fields are skipped. The device field is read only to reach
        // the ones after it.
        if (!(fields >> device >> folder >> type) || isPseudo(type)) continue;
        std::string mount = unescapeMountField(folder);
        if (mount.empty() || mount.front() != kSeparator) continue;
        // A folder mounted again keeps its first position.
        if (std::find(volumes.begin(), volumes.end(), mount) == volumes.end()) volumes.push_back(mount);
    }
    return volumes;
}

std::vector<std::string> mountedVolumes() {
    std::ifstream file("/proc/self/mounts");
    std::stringstream text;
    // A file that cannot be opened inserts nothing, and the result is then just "/".
    text << file.rdbuf();
    std::vector<std::string> volumes = parseMountTable(text.str());
    // The root is a volume of its own even where it is an overlay (containers).
    if (std::find(volumes.begin(), volumes.end(), "/") == volumes.end()) volumes.insert(volumes.begin(), "/");
    return volumes;
}

std::string driveRootFolder(std::string_view entry) {
    std::string root(entry);
    // Example, with "/" as the separator: "/media/usb//" becomes "/media/usb/", and "/" or an
    // empty entry becomes "/".
    while (!root.empty() && root.back() == kSeparator)
        root.pop_back();
    root += kSeparator;
    return root;
}

} // namespace platform
