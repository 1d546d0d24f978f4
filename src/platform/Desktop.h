#pragma once
#include <QUrl>
#include <string>

namespace platform {

// The file URL of a path, built from its bytes.
QUrl fileUrl(const std::string& path);

// Opens a file with the program the desktop associates with it. The path is handed over whole as
// a file URL, never through a shell.
void openWithAssociatedProgram(const std::string& path);

// Shows a folder in the desktop's file manager, handed over whole as a file URL.
void showFolder(const std::string& folder);

} // namespace platform
