#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace results {

// Finds the rows of a path without a second copy of the paths: an open-addressing table of row
// ids under a 32-bit hash of their path. Candidates are confirmed by the caller's exact compare.
// The newest ids wait in a short queue while their slots are fetched from memory, so that a run of
// inserts pays for its scattered slots once, not once each.
class PathIndex {
public:
    void insert(std::uint32_t hash, std::uint32_t id) { part(hash).insert(hash, id); }
    void erase(std::uint32_t hash, std::uint32_t id) { part(hash).erase(hash, id); }
    void clear() { *this = PathIndex(); }
    // Calls visit(id) for every row id stored under the hash.
    template <class Visit> void forEachCandidate(std::uint32_t hash, Visit visit) const {
        parts_[hash % kParts].forEachCandidate(hash, visit);
    }

private:
    // The table is cut into parts by the low bits of the hash, and each part grows on its own, so
    // that growing never holds two copies of the whole table at once.
    static constexpr std::size_t kParts = 64;

    class Part {
    public:
        void insert(std::uint32_t hash, std::uint32_t id);
        void erase(std::uint32_t hash, std::uint32_t id);

        // Calls visit(id) for every row id stored under the hash.
        template <class Visit> void forEachCandidate(std::uint32_t hash, Visit visit) const {
            for (std::size_t k = 0; k < waiting_; ++k)
                if (queue_[k].hash == hash) visit(queue_[k].id);
            if (slots_.empty()) return;
            for (std::size_t s = home(hash); slots_[s].id != kEmpty; s = next(s))
                if (slots_[s].hash == hash && slots_[s].id != kErased) visit(slots_[s].id);
        }

    private:
        static constexpr std::size_t kQueue = 16;
        static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
        static constexpr std::uint32_t kErased = 0xFFFFFFFEu;
        struct Slot {
            std::uint32_t hash = 0;
            std::uint32_t id = kEmpty;
        };

        // The hash scaled to the table's size, which need not be a power of two.
        std::size_t home(std::uint32_t hash) const { return (std::uint64_t{hash} * slots_.size()) >> 32; }
        std::size_t next(std::size_t s) const { return s + 1 == slots_.size() ? 0 : s + 1; }
        void place(Slot slot);
        void grow();
        void settle();

        std::vector<Slot> slots_;
        // Slots holding an id or an erased mark; kept at most 80 % of the table.
        std::size_t used_ = 0;
        Slot queue_[kQueue];
        std::size_t waiting_ = 0;
    };

    Part& part(std::uint32_t hash) { return parts_[hash % kParts]; }

    std::array<Part, kParts> parts_;
};

} // namespace results
