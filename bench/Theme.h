#pragma once

namespace bench {

// What a folder of the corpus mostly holds; it decides the style of the names made in it.
enum class Theme { Photos, Music, Documents, Downloads, Code, Backup, Mixed };

} // namespace bench
