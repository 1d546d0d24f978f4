#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace results {

// Finds the rows of a path without a second copy of the paths: an open-addressing table of row
// ids under a 32-bit hash of their path. Candidates are confirmed by the caller's exact compare.
class PathIndex {
public:
    void insert(std::string_view path, std::uint32_t id);
    void erase(std::string_view path, std::uint32_t id);
    void clear() { *this = PathIndex(); }

    // Calls visit(id) for every row id stored under the path's hash.
    template <class Visit> void forEachCandidate(std::string_view path, Visit visit) const {
        if (slots_.empty()) return;
        const std::uint32_t hash = hashOf(path);
        for (std::size_t s = hash & mask(); slots_[s].id != kEmpty; s = (s + 1) & mask())
            if (slots_[s].hash == hash && slots_[s].id != kErased) visit(slots_[s].id);
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr std::uint32_t kErased = 0xFFFFFFFEu;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t id = kEmpty;
    };

    static std::uint32_t hashOf(std::string_view path);
    std::size_t mask() const { return slots_.size() - 1; }
    void place(Slot slot);
    void grow();

    std::vector<Slot> slots_;
    // Slots holding an id or an erased mark; kept at most half the table.
    std::size_t used_ = 0;
};

} // namespace results
