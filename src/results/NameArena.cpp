/*
 * Stores names behind a base-128 length in large blocks and encodes where each lies in one 64-bit
 * number: the block index in the high 32 bits and the byte offset in the low 32, or, for a name
 * inside the lent buffer, the top bit set with the offset above a 16-bit length. at decodes
 * whichever form the number has.
 */
#include "results/NameArena.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace results {
namespace {

// Seven bits of the length a byte, low bits first; names are short, so one byte is the rule.
std::size_t lengthBytes(std::size_t length) {
    std::size_t bytes = 1;
    // A length of 127 takes one byte; 128 takes two, 0x80 then 0x01.
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}

} // namespace

std::uint64_t NameArena::add(std::string_view name) {
    // Only a nonempty name under 65536 bytes that lies wholly within the lent buffer is referenced
    // in place; std::less_equal gives a defined order even for pointers into other storage.
    if (lent_ && !name.empty() && name.size() < (std::size_t{1} << kLentLengthBits) &&
        std::less_equal<>()(lent_->data(), name.data()) &&
        std::less_equal<>()(name.data() + name.size(), lent_->data() + lent_->size())) {
        lentUsed_ = true;
        const auto offset = static_cast<std::uint64_t>(name.data() - lent_->data());
        return kLent | offset << kLentLengthBits | name.size();
    }
    const std::size_t needed = lengthBytes(name.size()) + name.size();
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < needed) {
        // A name longer than a block gets a block of its own size.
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
    if (ref & kLent) {
        const std::uint64_t length = ref & ((std::uint64_t{1} << kLentLengthBits) - 1);
        return std::string_view(*lent_).substr((ref & ~kLent) >> kLentLengthBits, length);
    }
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
    lent_.reset();
    lentUsed_ = false;
}

void NameArena::lend(std::shared_ptr<const std::string> names) {
    // Names already taken from another buffer would be lost with it: those rows keep theirs.
    if (lentUsed_ && names != lent_) return;
    lent_ = std::move(names);
}

} // namespace results
