#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The mounted volumes of real file systems, as their mount folders ("/", "/home", "/media/usb"),
// in the order the system mounted them, each once. Pseudo file systems are left out.
std::vector<std::string> mountedVolumes();

// The same, parsed from text in the form of /proc/self/mounts.
std::vector<std::string> parseMountTable(std::string_view table);

// A drive entry's root folder: its mount folder ending in exactly one separator.
std::string driveRootFolder(std::string_view entry);

} // namespace platform
