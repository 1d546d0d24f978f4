#pragma once
#include <cstdint>
#include <vector>

namespace compare {

// Finds the next position at or after a given one that is still open, skipping closed positions in
// near-constant time (path-halving union-find). Positions run from 0 to size - 1; size is never closed.
class NextOpen {
public:
    explicit NextOpen(std::size_t size = 0) { reset(size); }

    void reset(std::size_t size) {
        next_.resize(size + 1);
        for (std::size_t at = 0; at <= size; ++at)
            next_[at] = static_cast<std::uint32_t>(at);
    }
    void close(std::size_t at) { next_[at] = static_cast<std::uint32_t>(at + 1); }
    void prefetch(std::size_t at) const { __builtin_prefetch(&next_[at], 1); }
    std::uint32_t find(std::size_t at) {
        auto x = static_cast<std::uint32_t>(at);
        while (next_[x] != x) {
            next_[x] = next_[next_[x]];
            x = next_[x];
        }
        return x;
    }

private:
    std::vector<std::uint32_t> next_;
};

} // namespace compare
