#include "compare/OpenBits.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Per position, the next open one, found in one sweep from the end back instead of a look per position.
std::vector<std::size_t> nextOpenByHand(const std::vector<bool>& open) {
    std::vector<std::size_t> next(open.size() + 1, open.size());
    for (std::size_t at = open.size(); at-- > 0;)
        next[at] = open[at] ? at : next[at + 1];
    return next;
}

// Sizes around a word of bits and a word of summary, with positions closed alone, in runs longer
// than a summary word covers, and all of them.
TEST(OpenBits, FindsTheNextOpenPositionAsALookAtEachWould) {
    std::mt19937 random(7);
    for (std::size_t size : {0, 1, 63, 64, 65, 4095, 4096, 4097, 20000}) {
        for (const double share : {0.0, 0.3, 0.97, 1.0}) {
            compare::OpenBits bits(size);
            std::vector<bool> open(size, true);
            const auto close = [&](std::size_t at) {
                bits.close(at);
                open[at] = false;
            };
            std::bernoulli_distribution closing(share);
            for (std::size_t at = 0; at < size; ++at)
                if (closing(random)) close(at);
            if (size > 9000)
                for (std::size_t at = 100; at < 9000; ++at)
                    close(at);
            bits.close(size);
            const std::vector<std::size_t> next = nextOpenByHand(open);
            for (std::size_t at = 0; at <= size; ++at) {
                ASSERT_EQ(bits.find(at), next[at]) << size << " " << share << " " << at;
                if (at < size) {
                    ASSERT_EQ(bits.isOpen(at), open[at]);
                }
            }
            bits.reset(size);
            ASSERT_EQ(bits.find(0), 0u);
        }
    }
}

} // namespace
