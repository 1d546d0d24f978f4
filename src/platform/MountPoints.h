#pragma once
#include <string>
#include <string_view>

namespace platform {

// The mount point under which `path` lies, by the longest mount point in `mountinfo` (the text of
// /proc/self/mountinfo) that is the path or one of its folders; "/" when none is.
std::string mountPointIn(std::string_view path, std::string_view mountinfo);

// The same, from this process's mount table, read again at most once a second. The table comes from
// the kernel's memory, so asking never waits for a disk.
std::string mountPointOf(std::string_view path);

} // namespace platform
