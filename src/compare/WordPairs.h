#pragma once
#include "compare/IdHashTable.h"

#include <algorithm>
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
        const std::uint32_t found = table_.find(hash(anchor, other), [&](std::uint32_t id) {
            return pairs_[id] == std::pair{anchor, other};
        });
        return found == kNone || renumbered_.empty() ? found : renumbered_[found];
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

    // Numbers the pairs anew in the order of their anchors, then of their other words, so that the
    // pairs of an anchor are a run of ids whose other words ascend; call once all pairs are interned.
    // The anchors are counted, not sorted, and only each anchor's run is sorted: hundreds of thousands
    // of pairs take a few milliseconds, a time the window can wait.
    void index(std::size_t words) {
        anchorStart_.assign(words + 1, 0);
        for (const auto& [anchor, other] : pairs_)
            ++anchorStart_[anchor + 1];
        for (std::size_t word = 1; word <= words; ++word)
            anchorStart_[word] += anchorStart_[word - 1];
        std::vector<std::uint32_t> next(anchorStart_.begin(), anchorStart_.end() - 1);
        std::vector<std::uint32_t> byNew(pairs_.size());
        for (std::uint32_t id = 0; id < pairs_.size(); ++id)
            byNew[next[pairs_[id].first]++] = id;
        next = {};
        renumbered_.resize(pairs_.size());
        for (std::size_t word = 0; word < words; ++word) {
            const auto first = byNew.begin() + anchorStart_[word];
            const auto last = byNew.begin() + anchorStart_[word + 1];
            std::sort(first, last,
                      [&](std::uint32_t x, std::uint32_t y) { return pairs_[x].second < pairs_[y].second; });
        }
        for (std::uint32_t at = 0; at < byNew.size(); ++at) {
            renumbered_[byNew[at]] = at;
            others_[at] = pairs_[byNew[at]].second;
        }
    }
    // Gives up finding pairs by their words, once every pair is interned and indexed.
    void dropLookup() {
        pairs_ = {};
        renumbered_ = {};
        table_ = IdHashTable();
        others_.shrink_to_fit();
    }
    // How many pairs the word anchors.
    std::size_t anchoredAt(std::uint32_t word) const {
        return word + 1 < anchorStart_.size() ? anchorStart_[word + 1] - anchorStart_[word] : 0;
    }
    // Calls visit(pair) for every pair both of whose words are among `words`, which has(word) tells.
    // A word common in names anchors many pairs: those are looked up by the other words rather than
    // read through.
    template <typename Has, typename Visit>
    void forEachPairAmong(std::span<const std::uint32_t> words, Has&& has, Visit&& visit) const {
        for (const std::uint32_t anchor : words) {
            if (anchor + 1 >= anchorStart_.size()) continue;
            const auto first = others_.begin() + anchorStart_[anchor];
            const auto last = others_.begin() + anchorStart_[anchor + 1];
            const auto idOf = [&](auto at) { return static_cast<std::uint32_t>(at - others_.begin()); };
            if (static_cast<std::size_t>(last - first) <= kReadThrough * words.size()) {
                for (auto at = first; at != last; ++at)
                    if (has(*at)) visit(idOf(at));
                continue;
            }
            for (const std::uint32_t other : words) {
                const auto at = std::lower_bound(first, last, other);
                if (at != last && *at == other) visit(idOf(at));
            }
        }
    }

private:
    // An anchor's run up to this many times the words given is read through rather than searched.
    static constexpr std::size_t kReadThrough = 4;

    static std::uint32_t hash(std::uint32_t anchor, std::uint32_t other) {
        const std::uint64_t mixed = (std::uint64_t{anchor} << 32 | other) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::uint32_t>(mixed >> 32);
    }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
    std::vector<std::uint32_t> others_;
    IdHashTable table_;
    // Once numbered anew, each pair's id by the number it was interned under.
    std::vector<std::uint32_t> renumbered_;
    // Per word, the first id of the pairs it anchors, and the end.
    std::vector<std::uint32_t> anchorStart_;
};

} // namespace compare
