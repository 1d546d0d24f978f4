#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace compare {

// Memory is paged in by its first write. A block of tens of megabytes written in one go, or at random
// places, keeps the window waiting while the system clears page after page; written here a piece at
// a time, with pulse called between pieces, the wait is cut up like any other work. pulse answers
// true to stop, and then so does PageIn.
constexpr std::size_t kPageInPiece = std::size_t{1} << 21;

template <typename Pulse> bool PageIn(void* block, std::size_t bytes, Pulse&& pulse) {
    constexpr std::size_t kPage = 4096;
    auto* bytesOf = static_cast<volatile unsigned char*>(block);
    for (std::size_t piece = 0; piece < bytes; piece += kPageInPiece) {
        for (std::size_t at = piece; at < bytes && at < piece + kPageInPiece; at += kPage)
            bytesOf[at] = 0;
        if (pulse()) return true;
    }
    return false;
}

// Makes v n copies of value the same way, a piece at a time.
template <typename T, typename Pulse>
bool AssignInPieces(std::vector<T>& v, std::size_t n, const T& value, Pulse&& pulse) {
    constexpr std::size_t kPiece = kPageInPiece / sizeof(T) > 0 ? kPageInPiece / sizeof(T) : 1;
    v.clear();
    v.reserve(n);
    while (v.size() < n) {
        v.resize(v.size() + std::min(kPiece, n - v.size()), value);
        if (pulse()) return true;
    }
    return false;
}

} // namespace compare
