/*
 * Checks the glibc tunables string that TunablesWithLargePages builds from the current one.
 * hugetlb=1 becomes the whole value when unset or empty, or is appended after a colon. nullopt
 * comes back when a hugetlb setting is already present.
 */
#include "platform/LargePages.h"

#include <gtest/gtest.h>

namespace {

TEST(LargePages, TunablesForTheRestartKeepTheUsersOwnAndRespectAChoiceMade) {
    struct Case {
        const char* current;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=2", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::TunablesWithLargePages(c.current), c.expected)
            << (c.current ? c.current : "(unset)");
}

} // namespace
