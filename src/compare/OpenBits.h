#pragma once
#include <bit>
#include <cstdint>
#include <vector>

namespace compare {

// Positions 0 to size - 1, each open or closed, at one bit a position: finding the next open
// position skips a closed word of 64 by a bit of a summary, so a run of closed positions costs a
// word of summary per 4,096 positions. Position size is never closed, so a search always ends.
class OpenBits {
public:
    explicit OpenBits(std::size_t size = 0) { reset(size); }

    // Every position open.
    void reset(std::size_t size) {
        size_ = size;
        words_.assign(size / 64 + 1, ~std::uint64_t{0});
        summary_.assign(words_.size() / 64 + 1, ~std::uint64_t{0});
    }
    bool isOpen(std::size_t at) const { return words_[at / 64] >> (at % 64) & 1; }
    void close(std::size_t at) {
        if (at >= size_) return;
        std::uint64_t& word = words_[at / 64];
        word &= ~(std::uint64_t{1} << (at % 64));
        if (word == 0) summary_[at / 64 / 64] &= ~(std::uint64_t{1} << (at / 64 % 64));
    }
    void prefetch(std::size_t at) const { __builtin_prefetch(&words_[at / 64]); }

    // The first open position at or after `at`, which is at most size.
    std::size_t find(std::size_t at) const {
        if (at >= size_) return size_;
        const std::uint64_t here = words_[at / 64] & (~std::uint64_t{0} << (at % 64));
        if (here != 0) return at / 64 * 64 + static_cast<std::size_t>(std::countr_zero(here));
        const std::size_t word = nextOpenWord(at / 64 + 1);
        return word * 64 + static_cast<std::size_t>(std::countr_zero(words_[word]));
    }

private:
    // The first word at or after `word` with an open position; the word of position size has one.
    std::size_t nextOpenWord(std::size_t word) const {
        std::size_t group = word / 64;
        std::uint64_t open = summary_[group] & (~std::uint64_t{0} << (word % 64));
        while (open == 0)
            open = summary_[++group];
        return group * 64 + static_cast<std::size_t>(std::countr_zero(open));
    }

    std::size_t size_ = 0;
    std::vector<std::uint64_t> words_;
    std::vector<std::uint64_t> summary_;
};

} // namespace compare
