/*
 * Finds a path's mount point by scanning mountinfo text line by line. It takes each line's fifth
 * field, undoes its octal escapes and keeps the longest mount that the path lies under at a
 * component boundary. mountPointOf keeps the file's text in statics under one mutex and reads it
 * again when it is more than a second old.
 */
#include "platform/MountPoints.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>

namespace platform {
namespace {

// The table writes a blank, tab, newline and backslash of a mount point as three octal digits.
std::string unescaped(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto digit = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
        // An escape needs a backslash and three octal digits, for example "\040" gives 0*64 + 4*8
        // + 0 = 32, the blank; any other backslash is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() && digit(i + 1) && digit(i + 2) && digit(i + 3)) {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                            (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

// The fifth field of a line: its mount point.
std::string_view mountField(std::string_view line) {
    std::size_t start = 0;
    // This skips four blanks to reach the fifth field; a line with fewer fields gives an empty
    // mount, which is skipped.
    for (int field = 0; field < 4; ++field) {
        start = line.find(' ', start);
        if (start == std::string_view::npos) return {};
        ++start;
    }
    // When no blank follows, npos - start runs the substring to the end of the line.
    return line.substr(start, line.find(' ', start) - start);
}

bool liesUnder(std::string_view path, std::string_view mount) {
    if (!path.starts_with(mount)) return false;
    // This checks the boundary: path "/mnt/ab" does not lie under mount "/mnt/a", because the next
    // char is 'b', not '/'.
    return mount == "/" || path.size() == mount.size() || path[mount.size()] == '/';
}

} // namespace

std::string mountPointIn(std::string_view path, std::string_view mountinfo) {
    std::string best = "/";
    while (!mountinfo.empty()) {
        const std::size_t end = mountinfo.find('\n');
        const std::string mount = unescaped(mountField(mountinfo.substr(0, end)));
        // Only a strictly longer match replaces best, and best starts as "/", which is the answer
        // when no other mount matches.
        if (!mount.empty() && mount.size() > best.size() && liesUnder(path, mount)) best = mount;
        mountinfo.remove_prefix(end == std::string_view::npos ? mountinfo.size() : end + 1);
    }
    return best;
}

std::string mountPointOf(std::string_view path) {
    using Clock = std::chrono::steady_clock;
    static std::mutex mutex;
    static std::string table;
    static Clock::time_point readAt;
    const std::lock_guard lock(mutex);
    // An empty table, such as one from a failed read, is read again at every call.
    if (table.empty() || Clock::now() - readAt > std::chrono::seconds(1)) {
        std::ifstream file("/proc/self/mountinfo");
        table.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        readAt = Clock::now();
    }
    return mountPointIn(path, table);
}

} // namespace platform
