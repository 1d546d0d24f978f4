#pragma once
#include "compare/PageIn.h"

#include <cstdint>
#include <vector>

namespace compare {

// An open-addressing set of ids whose keys live elsewhere: 8 bytes a slot, half full at most.
// The caller hashes a key to 32 bits and says whether a stored id has an equal key.
class IdHashTable {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The stored id with an equal key, or kNone.
    template <typename Equal> std::uint32_t find(std::uint32_t hash, Equal&& equalsStored) const {
        if (slots_.empty()) return kNone;
        for (std::size_t at = hash & mask(); slots_[at] != kEmptySlot; at = (at + 1) & mask()) {
            const auto id = static_cast<std::uint32_t>(slots_[at]);
            if (static_cast<std::uint32_t>(slots_[at] >> 32) == hash && equalsStored(id)) return id;
        }
        return kNone;
    }

    // Room for this many ids without growing, when their number is known to be at most that.
    void reserve(std::size_t ids) {
        const auto none = [] {};
        if (slotsFor(ids) > slots_.size()) rehash(slotsFor(ids), none);
    }
    // Empties the table and makes room for this many ids, keeping the memory it has; the slots are
    // written a piece at a time, with pulse called between pieces (see PageIn).
    template <typename Pulse> bool reserveEmpty(std::size_t ids, Pulse&& pulse) {
        count_ = 0;
        return AssignInPieces(slots_, slotsFor(ids), kEmptySlot, pulse);
    }
    void reserveEmpty(std::size_t ids) {
        reserveEmpty(ids, [] { return false; });
    }
    // Asks the processor for the first slot a look-up under the hash reads.
    void prefetch(std::uint32_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & mask()]);
    }

    // Stores an id under its hash; the caller has made sure no equal key is stored.
    void add(std::uint32_t hash, std::uint32_t id) {
        add(hash, id, [] {});
    }
    // The same for a table that may grow large: growing writes the new slots and moves the ids a piece
    // at a time, with pulse called between pieces (see PageIn). Growing is finished whatever pulse
    // answers; the caller asks again at its next look.
    template <typename Pulse> void add(std::uint32_t hash, std::uint32_t id, Pulse&& pulse) {
        if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 16 : slots_.size() * 2, pulse);
        place(hash, id);
        ++count_;
    }

private:
    static constexpr std::uint64_t kEmptySlot = ~std::uint64_t{0};

    static std::size_t slotsFor(std::size_t ids) {
        std::size_t count = 16;
        while (count < 2 * ids)
            count *= 2;
        return count;
    }
    std::size_t mask() const { return slots_.size() - 1; }
    void place(std::uint32_t hash, std::uint32_t id) {
        std::size_t at = hash & mask();
        while (slots_[at] != kEmptySlot)
            at = (at + 1) & mask();
        slots_[at] = (std::uint64_t{hash} << 32) | id;
    }
    template <typename Pulse> void rehash(std::size_t count, Pulse& pulse) {
        constexpr std::size_t kPiece = kPageInPiece / sizeof(std::uint64_t);
        std::vector<std::uint64_t> old;
        old.swap(slots_);
        AssignInPieces(slots_, count, kEmptySlot, [&] {
            pulse();
            return false;
        });
        for (std::size_t at = 0; at < old.size(); ++at) {
            if (old[at] != kEmptySlot)
                place(static_cast<std::uint32_t>(old[at] >> 32), static_cast<std::uint32_t>(old[at]));
            if (at % kPiece == kPiece - 1) pulse();
        }
    }

    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
};

} // namespace compare
