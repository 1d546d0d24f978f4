#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// File names side by side in large blocks, each behind its length, so a row refers to its name by
// one number and a list of a million names costs little more than their bytes. A name that lies in
// the lent buffer of names, the file table's, is not copied: its number says where it lies there.
class NameArena {
public:
    // Stores the name, or notes where it lies in the lent names, and returns the number that finds it.
    std::uint64_t add(std::string_view name);
    std::string_view at(std::uint64_t ref) const;
    // Empties the arena and gives the lent names back.
    void clear();
    // Names added from now on that lie in `names` are not copied; the arena keeps the buffer while it
    // needs it. Until the arena is emptied, names that lie in an earlier lent buffer keep it.
    void lend(std::shared_ptr<const std::string> names);

private:
    static constexpr std::uint64_t kLent = std::uint64_t{1} << 63;
    static constexpr int kLentLengthBits = 16;

    static constexpr std::size_t kBlockBytes = 256 * 1024;
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };

    std::vector<Block> blocks_;
    std::shared_ptr<const std::string> lent_;
    bool lentUsed_ = false;
};

} // namespace results
