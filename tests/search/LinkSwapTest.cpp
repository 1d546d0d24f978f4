#include "search/FileCollector.h"
#include "search/LengthAhead.h"
#include "search/RemoveCollected.h"

#include "support/DeepChain.h"
#include "support/FakeHost.h"
#include "support/HookedFileSystem.h"
#include "support/TempTree.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Call = HookedFileSystem::Call;
using Paths = std::vector<std::string>;

// The tree of the fault: t/a/mine.bin, t/b/v.txt, and outside it out/secret.bin and out/v.txt.
class LinkSwap : public ::testing::Test {
public:
    LinkSwap() {
        tree.file("t/a/mine.bin", "same bytes");
        tree.file("t/b/v.txt", "inside");
        tree.file("out/secret.bin", "same bytes");
        tree.file("out/v.txt", "outside");
    }
    // Puts a link to the outside folder where t/b was.
    void swapInLink() {
        std::rename((tree.root() + "t/b").c_str(), (tree.root() + "t/b.old").c_str());
        symlink("../out", (tree.root() + "t/b").c_str());
    }
    Paths collect() {
        search::SearchContext context{host, flags, throttle, table};
        search::FileCollector collector(context, true);
        collector.WalkFolderTree(root());
        Paths paths;
        for (std::int64_t k = 1; k <= table.count(); ++k)
            paths.push_back(table.path(k).substr(root().size()));
        return paths;
    }
    std::string root() const { return tree.root() + "t/"; }
    bool exists(const std::string& relative) const {
        struct stat st {};
        return lstat((tree.root() + relative).c_str(), &st) == 0;
    }

    TempTree tree;
    FakeHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
    std::shared_ptr<HookedFileSystem> calls = std::make_shared<HookedFileSystem>();
};

TEST_F(LinkSwap, AFolderSwappedForALinkAfterItsListingIsNotGoneThrough) {
    calls->before = [this](Call call, const std::string& what) {
        if (call == Call::OpenBeneath && what == "b/") swapInLink();
    };
    const platform::UseFileSystem use(calls);
    EXPECT_EQ(collect(), (Paths{"a/mine.bin"}));
}

TEST_F(LinkSwap, AFileOfAFolderSwappedAfterItWasOpenedIsTheFolderListed) {
    calls->before = [this](Call call, const std::string& what) {
        if (call == Call::OpenFile && what == "v.txt" && !exists("t/b.old")) swapInLink();
    };
    const platform::UseFileSystem use(calls);
    EXPECT_EQ(collect(), (Paths{"a/mine.bin", "b/v.txt"}));
    EXPECT_EQ(table.size(2), 6); // "inside", not "outside"
}

// The reproduction on the real file system: the swap comes while the walk runs, wherever the
// readers are by then, and nothing outside the typed folder may ever be listed.
TEST_F(LinkSwap, ASwapDuringARealWalkNeverListsAFileOutside) {
    host.onYield = [this](int) {
        if (!exists("t/b.old")) swapInLink();
    };
    throttle.ThrottleStep();
    host.cpu = 0;
    for (const std::string& path : collect())
        EXPECT_EQ(path.find("secret"), std::string::npos) << path;
}

// The number of descriptors this process has open.
std::size_t openDescriptors() {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

// The comparison's length checks open the typed folder once, follow no link into a folder swapped for
// one before the round that reads it, and close every descriptor once the reading ends.
TEST_F(LinkSwap, LengthChecksOpenTheTypedFolderOnceAndFollowNoLink) {
    ASSERT_EQ(collect(), (Paths{"a/mine.bin", "b/v.txt"}));
    std::atomic<int> rootOpens = 0;
    calls->before = [&rootOpens](Call call, const std::string&) { rootOpens += call == Call::OpenRoot; };
    const platform::UseFileSystem use(calls);
    const std::size_t descriptorsBefore = openDescriptors();
    {
        search::LengthAhead lengths(table, platform::WaitTurns{});
        const auto length = [&lengths](std::int64_t k) {
            EXPECT_TRUE(lengths.await(k));
            return lengths.known(k);
        };
        EXPECT_EQ(length(1), search::LengthAhead::NonEmpty);
        EXPECT_EQ(length(2), search::LengthAhead::NonEmpty);
        swapInLink();
        lengths.forget();
        EXPECT_EQ(length(2), search::LengthAhead::Missing); // not "outside" through the link
        EXPECT_EQ(length(1), search::LengthAhead::NonEmpty);
        EXPECT_EQ(rootOpens, 1);
    }
    // The readers let go of the held folders when their last run ends; the walk's readers may still
    // have held one when the count was taken.
    for (int wait = 0; wait < 200 && openDescriptors() > descriptorsBefore; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(openDescriptors(), descriptorsBefore);
}

struct RemoveCase {
    const char* name;
    std::function<void(LinkSwap&)> change;
    platform::RemoveOutcome outcome;
    // Files that must still be there afterwards, relative to the temporary root.
    Paths kept;
};

class RemoveAfterChange : public LinkSwap, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveAfterChange, RemovesOnlyTheFileCollected) {
    const RemoveCase& c = GetParam();
    ASSERT_EQ(collect(), (Paths{"a/mine.bin", "b/v.txt"}));
    c.change(*this);
    EXPECT_EQ(search::RemoveCollectedFile(table, root() + "b/v.txt"), c.outcome);
    for (const std::string& path : c.kept)
        EXPECT_TRUE(exists(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoveAfterChange,
    ::testing::Values(
        RemoveCase{"Unchanged", [](LinkSwap&) {}, platform::RemoveOutcome::Removed, {"t/a/mine.bin"}},
        RemoveCase{"FolderSwappedForALink",
                   [](LinkSwap& test) { test.swapInLink(); },
                   platform::RemoveOutcome::Kept,
                   {"out/v.txt", "t/b.old/v.txt"}},
        RemoveCase{"FileSwappedForALink",
                   [](LinkSwap& test) {
                       const std::string v = test.tree.root() + "t/b/v.txt";
                       std::remove(v.c_str());
                       symlink("../../out/v.txt", v.c_str());
                   },
                   platform::RemoveOutcome::Kept,
                   {"out/v.txt", "t/b/v.txt"}},
        RemoveCase{"FileGone",
                   [](LinkSwap& test) { std::remove((test.tree.root() + "t/b/v.txt").c_str()); },
                   platform::RemoveOutcome::Missing,
                   {"out/v.txt"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A file whose folder path fits the system's limit but whose full path does not, and one whose folder
// path passes it, are collected, measured now, and removed, like any other.
TEST_F(LinkSwap, FilesPastThePathLimitAreMeasuredAndRemoved) {
    const std::string name = std::string(100, 'n') + ".bin";
    const DeepChain chain(root(), 20, name, "same bytes");
    ASSERT_LT(root().size() + chain.below().size(), 4096u);
    ASSERT_GT(root().size() + chain.below().size() + name.size(), 4096u);
    const Paths paths = collect();
    const auto deep = std::find(paths.begin(), paths.end(), chain.below() + name);
    ASSERT_NE(deep, paths.end());
    const std::int64_t k = deep - paths.begin() + 1;
    EXPECT_EQ(host.currentLength(table.folder(k), table.name(k), table.root(k).size()), 10);
    EXPECT_EQ(table.sample(k), table.sample(1));
    EXPECT_EQ(search::RemoveCollectedFile(table, table.path(k)), platform::RemoveOutcome::Removed);
    EXPECT_EQ(host.currentLength(table.folder(k), table.name(k), table.root(k).size()), std::nullopt);
}

} // namespace
