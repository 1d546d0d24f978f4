#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace results {

// File names side by side in large blocks, each behind its length, so a row refers to its name by
// one number and a list of a million names costs little more than their bytes.
class NameArena {
public:
    // Stores the name and returns the number that finds it again.
    std::uint64_t add(std::string_view name);
    std::string_view at(std::uint64_t ref) const;
    void clear();

private:
    static constexpr std::size_t kBlockBytes = 256 * 1024;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    std::vector<Block> blocks_;
};

} // namespace results
