#pragma once
#include <string>

namespace platform {

// Opens a file with the program the desktop associates with it. The path is handed over whole as
// a file URL, never through a shell.
void openWithAssociatedProgram(const std::string& path);

// Shows a folder in the desktop's file manager, handed over whole as a file URL.
void showFolder(const std::string& folder);

} // namespace platform
