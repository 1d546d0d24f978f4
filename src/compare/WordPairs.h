#pragma once
#include "compare/Csr.h"
#include "compare/IdHashTable.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace compare {

// Pairs of vocabulary words under dense ids. Each pair hangs off its anchor, the first word given,
// so that the pairs a name shows are found from the words it shows.
class WordPairs {
public:
    static constexpr std::uint32_t kNone = IdHashTable::kNone;

    std::uint32_t find(std::uint32_t anchor, std::uint32_t other) const {
        return table_.find(hash(anchor, other), [&](std::uint32_t id) {
            return pairs_[id] == std::pair{anchor, other};
        });
    }
    // The pair's id, a new one when it is new; pulse is called while the table grows (see IdHashTable).
    template <typename Pulse> std::uint32_t intern(std::uint32_t anchor, std::uint32_t other, Pulse&& pulse) {
        const std::uint32_t found = find(anchor, other);
        if (found != kNone) return found;
        const auto id = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back(anchor, other);
        others_.push_back(other);
        table_.add(hash(anchor, other), id, pulse);
        return id;
    }
    std::size_t count() const { return others_.size(); }
    std::uint32_t other(std::uint32_t id) const { return others_[id]; }

    // Lists every pair under its anchor; call once all pairs are interned.
    void index(std::size_t words) {
        byAnchor_ = Csr::build(words, [&](auto&& add) {
            for (std::uint32_t id = 0; id < pairs_.size(); ++id)
                add(pairs_[id].first, id);
        });
    }
    // Gives up finding pairs by their words, once every pair is interned and indexed.
    void dropLookup() {
        pairs_ = {};
        table_ = IdHashTable();
        others_.shrink_to_fit();
    }
    std::span<const std::uint32_t> anchoredAt(std::uint32_t word) const {
        return word < byAnchor_.keys() ? byAnchor_.at(word) : std::span<const std::uint32_t>{};
    }

private:
    static std::uint32_t hash(std::uint32_t anchor, std::uint32_t other) {
        const std::uint64_t mixed = (std::uint64_t{anchor} << 32 | other) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::uint32_t>(mixed >> 32);
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<std::uint32_t> others_;
    IdHashTable table_;
    Csr byAnchor_;
};

} // namespace compare
