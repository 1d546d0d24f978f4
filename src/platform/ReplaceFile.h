#pragma once
#include <string>
#include <string_view>

namespace platform {

// Makes `bytes` the content of the file at `path` without writing anywhere but its folder: a new
// file beside it, flushed to disk, is renamed over the name. A link at the name is replaced, never
// followed; a folder, FIFO or device there is left alone and nothing is written. Temporary files that
// an earlier save left when it was killed half-way are removed first. False when nothing was saved.
bool replaceFile(const std::string& path, std::string_view bytes);

} // namespace platform
