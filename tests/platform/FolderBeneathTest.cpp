/*
 * Tests platform's two folder openers through one Opener signature: each takes a folder descriptor
 * and a relative path and returns a descriptor of the folder below, or a negative value. A fixture
 * tree holds symlinks that lead out of top. The tests check that neither opener follows a link,
 * climbs above the starting folder, or opens a missing entry or a file. A second test walks a path
 * longer than the system path limit.
 */
#include "platform/FolderBeneath.h"

#include "support/DeepChain.h"
#include "support/TempTree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Opener = int (*)(int, std::string_view);

struct BeneathCase {
    const char* name;
    const char* below;
    // The file the opened folder must hold; null when the open must fail.
    const char* holds;
};

// Each case runs with openat2 and with the one-step-a-component walk of kernels without it.
class OpenBeneath : public ::testing::TestWithParam<std::tuple<BeneathCase, Opener>> {
protected:
    // top/link points to ../out and top/a/deeplink to ../../out, so both lead out of top and
    // following either would reach in-out.
    OpenBeneath() {
        tree.file("top/a/b/in-b");
        tree.file("top/in-top");
        tree.file("out/in-out");
        symlink("../out", (tree.root() + "top/link").c_str());
        symlink("../../out", (tree.root() + "top/a/deeplink").c_str());
    }
    TempTree tree;
};

TEST_P(OpenBeneath, FollowsNoLinkAndNeverLeavesTheParent) {
    const auto& [c, open] = GetParam();
    const int top = ::open((tree.root() + "top").c_str(), O_RDONLY | O_DIRECTORY);
    const int fd = open(top, c.below);
    if (c.holds) {
        ASSERT_GE(fd, 0);
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW makes the check look at the entry itself inside the opened folder.
        EXPECT_EQ(fstatat(fd, c.holds, &st, AT_SYMLINK_NOFOLLOW), 0);
    } else {
        EXPECT_LT(fd, 0);
    }
    if (fd >= 0) close(fd);
    close(top);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenBeneath,
    ::testing::Combine(::testing::Values(BeneathCase{"Self", "", "in-top"},
                                         BeneathCase{"TwoDown", "a/b/", "in-b"},
                                         BeneathCase{"NoTrailingSeparator", "a/b", "in-b"},
                                         BeneathCase{"LinkAtTheEnd", "link/", nullptr},
                                         BeneathCase{"LinkOnTheWay", "a/deeplink/x", nullptr},
                                         BeneathCase{"ClimbsOut", "../out", nullptr},
                                         BeneathCase{"Missing", "a/none", nullptr},
                                         BeneathCase{"AFileIsNoFolder", "in-top", nullptr}),
                       ::testing::Values(&platform::openFolderBeneath, &platform::openFolderStepwise)),
    [](const auto& test) {
        const bool stepwise = std::get<1>(test.param) == &platform::openFolderStepwise;
        return std::string(std::get<0>(test.param).name) + (stepwise ? "Stepwise" : "Openat2");
    });

TEST(OpenBeneathDeep, WalksAPathPastTheSystemLimitInPieces) {
    TempTree tree;
    const DeepChain chain(tree.root(), 25, "deep");
    // 4096 bytes is the Linux path limit, so a path longer than that must be walked in several
    // pieces.
    ASSERT_GT(chain.below().size(), 4096u);
    const int root = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY);
    for (Opener open : {&platform::openFolderBeneath, &platform::openFolderStepwise}) {
        const int fd = open(root, chain.below());
        ASSERT_GE(fd, 0);
        struct stat st {};
        EXPECT_EQ(fstatat(fd, "deep", &st, AT_SYMLINK_NOFOLLOW), 0);
        close(fd);
    }
    close(root);
}

} // namespace
