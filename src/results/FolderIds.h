#pragma once
#include "results/NameArena.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace results {

// The folder paths of the result rows, each kept once under a number: a folder holds many files,
// so rows refer to their folder by number instead of repeating its path.
class FolderIds {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The folder's number, stored first when it is new.
    std::uint32_t intern(std::string_view folder);
    // The folder's number, or kNone when no row has it.
    std::uint32_t find(std::string_view folder) const;
    std::string_view at(std::uint32_t id) const { return bytes_.at(refs_[id]); }
    void clear() { *this = FolderIds(); }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = kNone;
    };

    static std::uint32_t hashOf(std::string_view folder);
    // The slot holding the folder, or the free slot where it would go.
    std::size_t slotOf(std::string_view folder, std::uint32_t hash) const;
    void grow();

    NameArena bytes_;
    std::vector<std::uint64_t> refs_;
    // Open addressing under the folder's hash; never more than half full.
    std::vector<Slot> slots_;
    // The folders found last: a pass asks for one file's folder against many partners in a row.
    mutable std::uint32_t recent_[2] = {kNone, kNone};
};

} // namespace results
