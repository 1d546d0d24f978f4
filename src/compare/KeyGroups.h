#pragma once
#include "compare/NextOpen.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace compare {

// Files grouped by an equal key (a size, a sample digest), each group in file order, so that the
// files after a given one in its group are a slice. Files can be closed (listed) and skipped.
class KeyGroups {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    template <typename Key, typename KeyOf> void build(std::int64_t files, KeyOf&& keyOf) {
        std::vector<std::pair<Key, std::uint32_t>> keyed;
        for (std::int64_t file = 1; file <= files; ++file)
            if (const std::optional<Key> key = keyOf(file))
                keyed.emplace_back(*key, static_cast<std::uint32_t>(file));
        std::sort(keyed.begin(), keyed.end());
        position_.assign(static_cast<std::size_t>(files + 1), kNone);
        members_.resize(keyed.size());
        groupEnd_.resize(keyed.size());
        for (std::size_t at = 0; at < keyed.size(); ++at) {
            members_[at] = keyed[at].second;
            position_[keyed[at].second] = static_cast<std::uint32_t>(at);
        }
        for (std::size_t at = keyed.size(); at-- > 0;) {
            const bool last = at + 1 == keyed.size() || keyed[at + 1].first != keyed[at].first;
            groupEnd_[at] = last ? static_cast<std::uint32_t>(at + 1) : groupEnd_[at + 1];
        }
        open_.reset(keyed.size());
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
        for (std::uint32_t next = open_.find(at + 1); next < end; next = open_.find(next + 1))
            visit(members_[next]);
    }

    void close(std::int64_t file) {
        if (has(file)) open_.close(position_[static_cast<std::size_t>(file)]);
    }
    void reopenAll() { open_.reset(members_.size()); }

private:
    std::vector<std::uint32_t> position_;
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> groupEnd_;
    NextOpen open_;
};

} // namespace compare
