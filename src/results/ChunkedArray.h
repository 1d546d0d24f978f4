#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace results {

// A growing array kept in fixed chunks: growth never copies what is stored, so a list of a million
// rows never holds two copies of its columns at once, and no capacity is left unused past one chunk.
template <class T, std::size_t kChunk = 4096> class ChunkedArray {
public:
    std::size_t size() const { return size_; }
    T& operator[](std::size_t k) { return chunks_[k / kChunk][k % kChunk]; }
    const T& operator[](std::size_t k) const { return chunks_[k / kChunk][k % kChunk]; }

    void push_back(const T& value) {
        if (size_ == chunks_.size() * kChunk) chunks_.push_back(std::make_unique<T[]>(kChunk));
        (*this)[size_++] = value;
    }
    // Grows to at least n elements; new elements are value-initialised.
    void growTo(std::size_t n) {
        while (size_ < n)
            push_back(T{});
    }
    void clear() {
        std::vector<std::unique_ptr<T[]>>().swap(chunks_);
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace results
