#include "results/NameArena.h"

#include <algorithm>
#include <cstring>

namespace results {
namespace {

// Seven bits of the length a byte, low bits first; names are short, so one byte is the rule.
std::size_t lengthBytes(std::size_t length) {
    std::size_t bytes = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

} // namespace

std::uint64_t NameArena::add(std::string_view name) {
    const std::size_t needed = lengthBytes(name.size()) + name.size();
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < needed) {
        const std::size_t capacity = std::max(kBlockBytes, needed);
        blocks_.push_back(Block{std::make_unique_for_overwrite<char[]>(capacity), capacity, 0});
    }
    Block& block = blocks_.back();
    const std::uint64_t ref = (std::uint64_t{blocks_.size() - 1} << 32) | block.used;
    char* out = block.bytes.get() + block.used;
    std::size_t length = name.size();
    for (; length >= 0x80; length >>= 7)
        *out++ = static_cast<char>((length & 0x7F) | 0x80);
    *out++ = static_cast<char>(length);
    if (!name.empty()) std::memcpy(out, name.data(), name.size());
    block.used += needed;
    return ref;
}

std::string_view NameArena::at(std::uint64_t ref) const {
    const char* in = blocks_[ref >> 32].bytes.get() + (ref & 0xFFFFFFFFu);
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= std::size_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) break;
    }
    return {in, length};
}

void NameArena::clear() {
    std::vector<Block>().swap(blocks_);
}

} // namespace results
