#pragma once
#include "compare/PackedLists.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace compare {

// Lists from which items that will never be wanted again are dropped as the lists are walked, so that
// later walks skip them. One bit per item of the lists says whether it is still there, and one bit per
// 64 of those says whether any of them is, so a walk costs the items still there and hardly anything
// for long runs of dropped ones; reset() brings every item back.
class PrunedLists {
    struct NothingAhead {
        void operator()(std::uint32_t) const {}
    };

public:
    void reset(const PackedLists& lists) {
        const std::size_t words = (lists.size() + 63) / 64;
        live_.assign(words, ~std::uint64_t{0});
        summary_.assign((words + 63) / 64, ~std::uint64_t{0});
    }

    // Calls visit(item), in order, for the items of the key's list that are still there and that
    // `keep` accepts; the items `keep` refuses are dropped for good. Before the items of each 64 are
    // looked at, `ahead(item)` is told of every one still there, so what they point to can be fetched
    // while the earlier ones are looked at.
    template <typename Keep, typename Visit, typename Ahead = NothingAhead>
    void forEachKept(std::size_t key, const PackedLists& lists, Keep&& keep, Visit&& visit,
                     Ahead&& ahead = NothingAhead{}) {
        const std::size_t from = lists.begin(key);
        const std::size_t to = lists.end(key);
        if (from == to) return;
        const std::size_t lastWord = (to - 1) / 64;
        for (std::size_t word = nextLiveWord(from / 64, lastWord); word <= lastWord;
             word = nextLiveWord(word + 1, lastWord)) {
            std::uint64_t bits = live_[word];
            if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
            if (word == lastWord) bits &= ~std::uint64_t{0} >> (63 - (to - 1) % 64);
            for (std::uint64_t rest = bits; rest != 0; rest &= rest - 1)
                ahead(lists.item(word * 64 + static_cast<std::size_t>(std::countr_zero(rest))));
            std::uint64_t dropped = 0;
            for (; bits != 0; bits &= bits - 1) {
                const int bit = std::countr_zero(bits);
                const std::uint32_t item = lists.item(word * 64 + static_cast<std::size_t>(bit));
                if (keep(item))
                    visit(item);
                else
                    dropped |= std::uint64_t{1} << bit;
            }
            if (dropped != 0) drop(word, dropped);
        }
    }

    // Keeps, of every list, the items from the first that `keep` accepts on (see
    // PackedLists::keepTails), and what was dropped among those stays dropped.
    template <typename Keep> void keepTails(PackedLists& lists, Keep&& keep) {
        std::vector<std::uint64_t> kept(live_.size(), 0);
        std::size_t to = 0;
        lists.keepTails([&](std::size_t key, const PackedLists::List& list) {
            std::size_t first = 0;
            while (first < list.size() && !keep(list[first]))
                ++first;
            copyBits(live_.data(), lists.begin(key) + first, kept.data(), to, list.size() - first);
            to += list.size() - first;
            return first;
        });
        kept.resize((to + 63) / 64);
        kept.shrink_to_fit();
        live_ = std::move(kept);
        summary_.assign((live_.size() + 63) / 64, 0);
        for (std::size_t word = 0; word < live_.size(); ++word)
            if (live_[word] != 0) summary_[word / 64] |= std::uint64_t{1} << (word % 64);
    }

private:
    // Copies `count` bits of `from`, starting at bit `fromBit`, to the zeroed bits of `to` from `toBit`.
    static void copyBits(const std::uint64_t* from, std::size_t fromBit, std::uint64_t* to, std::size_t toBit,
                         std::size_t count) {
        while (count > 0) {
            const std::size_t n = std::min(count, 64 - toBit % 64);
            std::uint64_t chunk = from[fromBit / 64] >> (fromBit % 64);
            if (fromBit % 64 + n > 64) chunk |= from[fromBit / 64 + 1] << (64 - fromBit % 64);
            if (n < 64) chunk &= (std::uint64_t{1} << n) - 1;
            to[toBit / 64] |= chunk << (toBit % 64);
            fromBit += n;
            toBit += n;
            count -= n;
        }
    }

    // The first word at or after `word` with an item still there, or past `lastWord` if none is.
    std::size_t nextLiveWord(std::size_t word, std::size_t lastWord) const {
        while (word <= lastWord) {
            const std::uint64_t any = summary_[word / 64] & (~std::uint64_t{0} << (word % 64));
            if (any != 0) return word / 64 * 64 + static_cast<std::size_t>(std::countr_zero(any));
            word = word / 64 * 64 + 64;
        }
        return word;
    }

    void drop(std::size_t word, std::uint64_t bits) {
        live_[word] &= ~bits;
        if (live_[word] == 0) summary_[word / 64] &= ~(std::uint64_t{1} << (word % 64));
    }

    std::vector<std::uint64_t> live_;
    std::vector<std::uint64_t> summary_;
};

} // namespace compare
