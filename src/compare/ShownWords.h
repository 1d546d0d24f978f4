#pragma once
#include <cstdint>
#include <vector>

namespace compare {

// For the name being searched, which of its rarer words each other name shows, as bits: few names
// show a rare word, so they are found through the word's lists once a search and kept here, in a
// table small enough to stay in cache. A name not in the table shows none of them.
class ShownWords {
public:
    // Empties the table and makes room for about this many names.
    void reset(std::size_t names) {
        for (const std::uint32_t slot : used_)
            slots_[slot] = Slot{};
        used_.clear();
        std::size_t size = 16;
        while (size < 2 * names)
            size *= 2;
        if (size > slots_.size()) slots_.assign(size, Slot{});
    }
    void add(std::uint32_t entry, std::uint64_t bits) {
        std::size_t at = slotOf(entry);
        while (slots_[at].entry != kEmpty && slots_[at].entry != entry)
            at = (at + 1) & (slots_.size() - 1);
        if (slots_[at].entry == kEmpty) {
            slots_[at].entry = entry;
            used_.push_back(static_cast<std::uint32_t>(at));
        }
        slots_[at].bits |= bits;
    }
    std::uint64_t shownBy(std::uint32_t entry) const {
        if (used_.empty()) return 0;
        for (std::size_t at = slotOf(entry); slots_[at].entry != kEmpty; at = (at + 1) & (slots_.size() - 1))
            if (slots_[at].entry == entry) return slots_[at].bits;
        return 0;
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        std::uint32_t entry = kEmpty;
        std::uint64_t bits = 0;
    };
    std::size_t slotOf(std::uint32_t entry) const {
        return static_cast<std::size_t>((entry * 0x9E3779B1u) >> 7) & (slots_.size() - 1);
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> used_;
};

} // namespace compare
