#pragma once
#include "compare/Csr.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace compare {

// Lists of ids for every key, as a Csr holds them, but each id in as few bytes as the largest needs:
// three below 2^24, as every name id is below a few million names, else four. The lists of a name
// index then cost a quarter less. Like a Csr, they can be thinned out in place.
class PackedLists {
    static_assert(std::endian::native == std::endian::little, "ids are packed low bytes first");

public:
    // One key's list.
    class List {
    public:
        List(const PackedLists& lists, std::size_t from, std::size_t count)
            : lists_(&lists), from_(from), count_(count) {}
        std::size_t size() const { return count_; }
        std::uint32_t operator[](std::size_t k) const { return lists_->item(from_ + k); }

        // Walks the items with the width and the block at hand, as a hot loop needs them.
        class Iterator {
        public:
            Iterator(const unsigned char* at, std::size_t width, std::uint32_t mask)
                : at_(at), width_(width), mask_(mask) {}
            std::uint32_t operator*() const {
                std::uint32_t value;
                std::memcpy(&value, at_, sizeof value);
                return value & mask_;
            }
            Iterator& operator++() {
                at_ += width_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            const unsigned char* at_;
            std::size_t width_;
            std::uint32_t mask_;
        };
        Iterator begin() const { return lists_->iteratorAt(from_); }
        Iterator end() const { return lists_->iteratorAt(from_ + count_); }

    private:
        const PackedLists* lists_;
        std::size_t from_;
        std::size_t count_;
    };

    PackedLists() = default;
    // Takes over the lists' block and packs the ids in it, in place. Tens of millions of ids take a
    // while: `pulse()` is called every kPulseItems of them, and when it answers true the lists come
    // out empty.
    template <typename Pulse = bool (*)()>
    explicit PackedLists(
        Csr&& lists, Pulse&& pulse = [] { return false; })
        : size_(lists.size()) {
        std::uint32_t largest = 0;
        for (std::size_t at = 0; at < size_; ++at) {
            if ((at + 1) % kPulseItems == 0 && pulse()) {
                becomeEmpty();
                return;
            }
            largest = std::max(largest, lists.item(at));
        }
        width_ = largest < (std::uint32_t{1} << 24) ? 3 : 4;
        start_ = lists.releaseStarts();
        if (start_.empty()) start_.push_back(0);
        bytes_.reset(reinterpret_cast<unsigned char*>(lists.releaseItems()));
        // Item k moves from byte 4k to byte 3k: forward, never onto an item not yet moved.
        for (std::size_t at = 0; at < size_ && width_ < 4; ++at) {
            if ((at + 1) % kPulseItems == 0 && pulse()) {
                becomeEmpty();
                break;
            }
            std::memmove(bytes_.get() + at * width_, bytes_.get() + at * 4, width_);
        }
        shrinkTo(size_);
    }
    static constexpr std::size_t kPulseItems = std::size_t{1} << 18;

    List at(std::size_t key) const { return List(*this, start_[key], start_[key + 1] - start_[key]); }
    std::size_t keys() const { return start_.empty() ? 0 : start_.size() - 1; }
    std::size_t begin(std::size_t key) const { return start_[key]; }
    std::size_t end(std::size_t key) const { return start_[key + 1]; }
    std::size_t size() const { return size_; }
    // The item at a place among all the items, as Csr::begin and Csr::end count them.
    std::uint32_t item(std::size_t at) const {
        std::uint32_t value;
        std::memcpy(&value, bytes_.get() + at * width_, sizeof value);
        return width_ == 4 ? value : value & 0xFFFFFFu;
    }
    List::Iterator iteratorAt(std::size_t at) const {
        return List::Iterator(bytes_.get() + at * width_, width_,
                              width_ == 4 ? ~std::uint32_t{0} : 0xFFFFFFu);
    }

    // Keeps, of every list, its items from the position `skipped(key, list)` answers on.
    template <typename Skipped> void keepTails(Skipped&& skipped) {
        std::size_t to = 0;
        for (std::size_t key = 0; key < keys(); ++key) {
            const List list = at(key);
            const std::size_t first = skipped(key, list);
            const std::size_t from = start_[key] + first;
            const std::size_t count = list.size() - first;
            start_[key] = static_cast<std::uint32_t>(to);
            std::memmove(bytes_.get() + to * width_, bytes_.get() + from * width_, count * width_);
            to += count;
        }
        if (!start_.empty()) start_.back() = static_cast<std::uint32_t>(to);
        shrinkTo(to);
    }

private:
    struct Free {
        void operator()(unsigned char* bytes) const { std::free(bytes); }
    };

    void becomeEmpty() {
        start_.assign(1, 0);
        size_ = 0;
    }

    // Shrinking gives the tail back in place; should it fail, the block simply stays as large. A
    // four-byte read of the last item may run one byte past it.
    void shrinkTo(std::size_t count) {
        size_ = count;
        if (void* smaller = std::realloc(bytes_.get(), count * width_ + 1)) {
            static_cast<void>(bytes_.release());
            bytes_.reset(static_cast<unsigned char*>(smaller));
        }
    }

    std::vector<std::uint32_t> start_;
    std::unique_ptr<unsigned char[], Free> bytes_;
    std::size_t size_ = 0;
    std::size_t width_ = 4;
};

} // namespace compare
