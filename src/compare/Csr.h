#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace compare {

// Lists of ids for every key 0..n-1 kept in two flat arrays, in the order they were given.
class Csr {
public:
    std::span<const std::uint32_t> at(std::size_t key) const {
        return {items_.data() + start_[key], items_.data() + start_[key + 1]};
    }
    std::span<std::uint32_t> mutableAt(std::size_t key) {
        return {items_.data() + start_[key], items_.data() + start_[key + 1]};
    }
    std::size_t keys() const { return start_.empty() ? 0 : start_.size() - 1; }
    // Where a key's list lies among all the items.
    std::size_t begin(std::size_t key) const { return start_[key]; }
    std::size_t end(std::size_t key) const { return start_[key + 1]; }
    std::size_t size() const { return items_.size(); }
    const std::uint32_t* data() const { return items_.data(); }

    // Builds from a generator that calls add(key, item) for every pair; it is run twice (count, then fill).
    template <typename Generate> static Csr build(std::size_t keys, Generate&& generate) {
        Csr csr;
        csr.start_.assign(keys + 1, 0);
        generate([&](std::size_t key, std::uint32_t) { ++csr.start_[key + 1]; });
        for (std::size_t key = 0; key < keys; ++key)
            csr.start_[key + 1] += csr.start_[key];
        csr.items_.resize(csr.start_[keys]);
        std::vector<std::uint32_t> fill(csr.start_.begin(), csr.start_.end() - 1);
        generate([&](std::size_t key, std::uint32_t item) { csr.items_[fill[key]++] = item; });
        return csr;
    }

private:
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> items_;
};

} // namespace compare
