#pragma once
#include <string_view>

namespace platform {

// Opens the folder `below` (names joined by separators; empty for the folder itself) under the open
// folder `parent`, following no symbolic link and never leaving `parent`: a component that is a link
// at the moment it is used stops the open. A path of any length is walked, a piece at a time.
// Returns a descriptor the caller closes, or -1.
int openFolderBeneath(int parent, std::string_view below);

// The same, one component a step with O_NOFOLLOW, as on a kernel without openat2.
int openFolderStepwise(int parent, std::string_view below);

} // namespace platform
