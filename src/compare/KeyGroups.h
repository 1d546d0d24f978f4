#pragma once
#include "compare/IdHashTable.h"
#include "compare/OpenBits.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>
#include <xxhash.h>

namespace compare {

// Files grouped by an equal key (a size, a sample digest), each group in file order, so that the
// files after a given one in its group are a slice. Files can be closed (listed) and skipped.
class KeyGroups {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // Groups the files by the keys keyOf gives (none for a file outside every group), each group in
    // file order. Files are looked at in order, one by one, with no sort, so that pulse can give the
    // window its turn; it answers true to stop, and build then answers false.
    template <typename Key, typename KeyOf, typename Pulse>
    bool build(std::int64_t files, KeyOf&& keyOf, Pulse&& pulse) {
        std::vector<std::uint32_t> groupOf(static_cast<std::size_t>(files + 1), kNone);
        std::vector<std::uint32_t> sizes;
        if (!findGroups<Key>(files, keyOf, pulse, groupOf, sizes)) return false;
        place(files, groupOf, sizes);
        return true;
    }

    bool has(std::int64_t file) const {
        return !position_.empty() && position_[static_cast<std::size_t>(file)] != kNone;
    }

    // The files of the same group after this one.
    std::span<const std::uint32_t> after(std::int64_t file) const {
        const std::uint32_t at = position_[static_cast<std::size_t>(file)];
        return {members_.data() + at + 1, members_.data() + groupEnd_[at]};
    }

    // Calls visit for every open file of the same group after this one.
    template <typename Visit> void forOpenAfter(std::int64_t file, Visit&& visit) {
        const std::uint32_t at = position_[static_cast<std::size_t>(file)];
        const std::uint32_t end = groupEnd_[at];
        for (std::size_t next = open_.find(at + 1); next < end; next = open_.find(next + 1))
            visit(members_[next]);
    }

    // Asks the processor for the file's place, and then its open mark, ahead of closing it.
    void prefetch(std::int64_t file) const {
        if (!position_.empty()) __builtin_prefetch(&position_[static_cast<std::size_t>(file)]);
    }
    void prefetchOpen(std::int64_t file) const {
        if (has(file)) open_.prefetch(position_[static_cast<std::size_t>(file)]);
    }
    // The same ahead of a look at the files after this one.
    void prefetchAfter(std::int64_t file) const {
        if (!has(file)) return;
        const std::uint32_t at = position_[static_cast<std::size_t>(file)];
        __builtin_prefetch(&groupEnd_[at]);
        open_.prefetch(at + 1);
    }

    void close(std::int64_t file) {
        if (has(file)) open_.close(position_[static_cast<std::size_t>(file)]);
    }
    void reopenAll() { open_.reset(members_.size()); }

private:
    static constexpr std::size_t kAhead = 8;

    // Numbers the groups in the order their first files come, and counts their files. A group is
    // known by its first file, whose key keyOf gives again: most digests are met once, and a number
    // a group is a quarter of their room. The hash table goes before the groups are laid out, so that
    // they take its room instead of fresh memory.
    template <typename Key, typename KeyOf, typename Pulse>
    bool findGroups(std::int64_t files, KeyOf& keyOf, Pulse& pulse, std::vector<std::uint32_t>& groupOf,
                    std::vector<std::uint32_t>& sizes) {
        std::vector<std::uint32_t> firstFile;
        IdHashTable table;
        table.reserve(static_cast<std::size_t>(files));
        // Keys are worked out a few files ahead, so the slot each looks at is on its way from memory.
        std::optional<Key> ahead[kAhead];
        std::uint32_t aheadHash[kAhead] = {};
        const auto fetch = [&](std::int64_t file) {
            const auto at = static_cast<std::size_t>(file) % kAhead;
            ahead[at] = keyOf(file);
            if (!ahead[at]) return;
            aheadHash[at] = static_cast<std::uint32_t>(XXH3_64bits(&*ahead[at], sizeof(Key)));
            table.prefetch(aheadHash[at]);
        };
        for (std::int64_t file = 1; file <= files && file <= std::int64_t{kAhead}; ++file)
            fetch(file);
        for (std::int64_t file = 1; file <= files; ++file) {
            if (pulse()) return false;
            const auto at = static_cast<std::size_t>(file) % kAhead;
            const std::optional<Key> key = ahead[at];
            const std::uint32_t hash = aheadHash[at];
            if (file + std::int64_t{kAhead} <= files) fetch(file + std::int64_t{kAhead});
            if (!key) continue;
            std::uint32_t group =
                table.find(hash, [&](std::uint32_t id) { return *keyOf(firstFile[id]) == *key; });
            if (group == IdHashTable::kNone) {
                group = static_cast<std::uint32_t>(firstFile.size());
                firstFile.push_back(static_cast<std::uint32_t>(file));
                sizes.push_back(0);
                table.add(hash, group);
            }
            groupOf[static_cast<std::size_t>(file)] = group;
            ++sizes[group];
        }
        return true;
    }

    // Lays the groups out one after the other, each in file order.
    void place(std::int64_t files, const std::vector<std::uint32_t>& groupOf,
               std::vector<std::uint32_t>& sizes) {
        std::vector<std::uint32_t> next(sizes.size());
        std::uint32_t total = 0;
        for (std::size_t group = 0; group < sizes.size(); ++group) {
            next[group] = total;
            total += sizes[group];
        }
        position_.assign(static_cast<std::size_t>(files + 1), kNone);
        members_.resize(total);
        groupEnd_.resize(total);
        for (std::int64_t file = 1; file <= files; ++file) {
            const std::uint32_t group = groupOf[static_cast<std::size_t>(file)];
            if (group == kNone) continue;
            const std::uint32_t at = next[group]++;
            members_[at] = static_cast<std::uint32_t>(file);
            position_[static_cast<std::size_t>(file)] = at;
        }
        for (std::size_t group = 0; group < sizes.size(); ++group)
            for (std::uint32_t at = next[group] - sizes[group]; at < next[group]; ++at)
                groupEnd_[at] = next[group];
        open_.reset(total);
    }

    std::vector<std::uint32_t> position_;
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> groupEnd_;
    OpenBits open_;
};

} // namespace compare
