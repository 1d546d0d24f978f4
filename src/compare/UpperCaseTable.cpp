/*
 * Upper-cases UTF-8 by decoding each one- to three-byte sequence to a code point and appending the
 * UTF-8 of its upper case, read from a table built lazily. The table is split into 512 blocks of
 * 128 code points. A block is filled by asking Qt about each of its points the first time any one
 * of them is looked up, and blocks are shared by all threads.
 */
#include "compare/UpperCaseTable.h"

#include <QString>
#include <array>
#include <atomic>
#include <cstdint>

namespace compare {
namespace {

constexpr char32_t kBlockBits = 7;
constexpr char32_t kBlockSize = char32_t{1} << kBlockBits;
constexpr char32_t kPlaneSize = 0x10000;
// Qt's longest upper case of one code point is three code points of up to three bytes each.
constexpr std::size_t kMaxBytes = 11;

// A length of 0 marks a point whose upper case is not stored: surrogates, and results longer than
// kMaxBytes. AppendUpperCaseUtf8 fails on those.
struct Upper {
    std::uint8_t length = 0;
    char bytes[kMaxBytes] = {};
};
using Block = std::array<Upper, kBlockSize>;

Block* makeBlock(char32_t first) {
    auto* block = new Block();
    for (char32_t offset = 0; offset < kBlockSize; ++offset) {
        const char32_t point = first + offset;
        // Surrogates never come out of valid UTF-8.
        if (point >= 0xD800 && point <= 0xDFFF) continue;
        const QByteArray upper = QString(QChar(static_cast<char16_t>(point))).toUpper().toUtf8();
        Upper& entry = (*block)[offset];
        if (static_cast<std::size_t>(upper.size()) > kMaxBytes) continue;
        entry.length = static_cast<std::uint8_t>(upper.size());
        std::copy(upper.begin(), upper.end(), entry.bytes);
    }
    return block;
}

// Blocks are made once and never freed: together they hold at most 768 KiB.
const Upper& upperOf(char32_t point) {
    static std::array<std::atomic<Block*>, kPlaneSize / kBlockSize> blocks{};
    std::atomic<Block*>& slot = blocks[point >> kBlockBits];
    Block* block = slot.load(std::memory_order_acquire);
    // Two threads may build the same block. The exchange keeps whichever was stored first, and the
    // loser deletes its copy. It then reads the winner's block through `block`, which the failed
    // exchange updates.
    if (!block) {
        Block* made = makeBlock(point & ~(kBlockSize - 1));
        if (slot.compare_exchange_strong(block, made, std::memory_order_acq_rel))
            block = made;
        else
            delete made;
    }
    return (*block)[point & (kBlockSize - 1)];
}

} // namespace

bool AppendUpperCaseUtf8(std::string_view utf8, std::string& out) {
    const std::size_t start = out.size();
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead < 0x80) {
            out += UpperAscii(static_cast<char>(lead));
            ++at;
            continue;
        }
        const auto next = [&](std::size_t k) { return static_cast<char32_t>(utf8[at + k] & 0x3F); };
        char32_t point = 0;
        if (lead < 0xE0) {
            // Example: é, C3 A9, gives (0x03 << 6) | 0x29 = 0xE9.
            point = (char32_t{lead & 0x1Fu} << 6) | next(1);
            at += 2;
        } else if (lead < 0xF0) {
            point = (char32_t{lead & 0x0Fu} << 12) | (next(1) << 6) | next(2);
            at += 3;
        } else {
            // A four-byte lead means a point beyond the plane, so out is cut back to the size it
            // had on entry.
            out.resize(start);
            return false;
        }
        const Upper& upper = upperOf(point);
        if (upper.length == 0) {
            out.resize(start);
            return false;
        }
        out.append(upper.bytes, upper.length);
    }
    return true;
}

} // namespace compare
