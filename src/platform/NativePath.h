#pragma once
// Paths travel through the program as the file system's own bytes; only the display converts them.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char kSeparator = '/';

// The text a person sees for a path: invalid UTF-8 bytes show as replacement characters.
QString displayPath(std::string_view path);

// The bytes of a path typed or picked by a person.
std::string nativePath(const QString& text);

// The path up to and including its last separator ("" when there is none).
std::string_view folderOf(std::string_view path);

// The last component of a path, as the folder listing names it.
std::string_view nameOf(std::string_view path);

} // namespace platform
