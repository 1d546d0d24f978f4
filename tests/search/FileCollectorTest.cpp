/*
 * Checks how FileCollector walks a temporary tree into a FileTable. Each walk() builds a fresh
 * SearchContext and collector over the fixture's scripted host, run flags, throttle and table, so
 * that state carries over between walks in one test. paths() reads rows 1 to count back with the
 * tree root stripped. The host lets a test act at each file's sample yield or at any yield, and
 * record or really take sleeps. The cases cover visit order, which entries are skipped, odd names,
 * very deep paths, files vanishing mid-walk, cancel, pause and CPU throttling.
 */
#include "search/FileCollector.h"

#include "support/DeepChain.h"
#include "support/FakeHost.h"
#include "support/HookedFileSystem.h"
#include "support/TempTree.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// The scripted window, which can act at the sample's yield (the one yield that comes once per file
// whatever the time worked) and can really sleep.
struct CollectHost : FakeHost {
    std::function<void(int)> onSample;
    bool realSleeps = false;

    void sampleYield() override {
        // The base call runs first, so sampleYields already counts this file when onSample sees
        // it; the first file's sample calls onSample(1).
        FakeHost::sampleYield();
        if (onSample) onSample(sampleYields);
    }
    void sleepMs(int milliseconds) override {
        FakeHost::sleepMs(milliseconds);
        // The sleep is still passed to FakeHost first, and with realSleeps it also takes real
        // time.
        if (realSleeps) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

// One collector run over a temporary tree through a scripted host.
class Collect : public ::testing::Test {
protected:
    std::vector<std::string> walk(const std::string& folder, bool subfolders) {
        search::SearchContext context{host, flags, throttle, table};
        search::FileCollector collector(context, subfolders);
        collector.WalkFolderTree(folder);
        // The table is not cleared here, so a second walk appends unless the test clears it.
        return paths();
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> all;
        for (std::int64_t k = 1; k <= table.count(); ++k)
            all.push_back(table.path(k).substr(tree.root().size()));
        return all;
    }

    TempTree tree;
    CollectHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
};

using Paths = std::vector<std::string>;

TEST_F(Collect, WalksBreadthFirstWithEachFoldersFilesFirst) {
    tree.file("a/x");
    tree.file("a/s1/p");
    tree.file("a/y");
    tree.file("a/s2/t/q");
    // a's own files x and y come before its subfolders; s2/t/q lies a level deeper than s1/p, so
    // it comes last.
    EXPECT_EQ(walk(tree.root() + "a/", true), (Paths{"a/x", "a/y", "a/s1/p", "a/s2/t/q"}));
}

TEST_F(Collect, WithoutSubfoldersTakesOnlyTheFolderItself) {
    tree.file("a/x");
    tree.file("a/s1/p");
    EXPECT_EQ(walk(tree.root() + "a/", false), (Paths{"a/x"}));
}

TEST_F(Collect, RecordsSizesAndSamplesAndKeepsElementZeroEmpty) {
    tree.file("empty", "");
    const std::string readOnly = tree.file("readonly", "abc");
    chmod(readOnly.c_str(), 0444);
    walk(tree.root(), false);
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.size(1), 0);
    // A 0-byte file gives a sample marked zero, while the read-only file is still read and
    // sampled.
    EXPECT_TRUE(table.sample(1).zero);
    EXPECT_EQ(table.size(2), 3);
    EXPECT_FALSE(table.sample(2).zero);
    EXPECT_EQ(table.path(0), "");
    EXPECT_EQ(table.size(0), 0);
    EXPECT_TRUE(table.sample(0).zero);
    // One sample yield per file collected.
    EXPECT_EQ(host.sampleYields, 2);
}

TEST_F(Collect, NeverTakesHiddenOrSystemEntries) {
    tree.file("kept");
    tree.file(".hidden");
    tree.file(".secret/inside");
    const std::string root = tree.root();
    ASSERT_EQ(mkfifo((root + "fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink((root + "kept").c_str(), (root + "link-to-file").c_str()), 0);
    // A link back to the root would make the walk loop forever if it were followed.
    ASSERT_EQ(symlink(root.c_str(), (root + "loop").c_str()), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = root + "sock";
    // The bind happens only when the path fits in sun_path; otherwise the tree has no socket entry
    // at all.
    if (socketPath.size() < sizeof(address.sun_path)) {
        std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
        ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }
    EXPECT_EQ(walk(root, true), (Paths{"kept"}));
    close(sock);
}

TEST_F(Collect, TakesNamesThatAreNotTextAndNamesWithNewlines) {
    // These name bytes are not valid UTF-8.
    const std::string odd = std::string("bad\xff\xfe") + "name";
    tree.file(odd, "odd");
    tree.file("two\nlines", "nl");
    const Paths found = walk(tree.root(), false);
    EXPECT_EQ(found, (Paths{odd, "two\nlines"}));
    EXPECT_FALSE(table.sample(1).zero);
    EXPECT_FALSE(table.sample(2).zero);
}

TEST_F(Collect, TakesFilesOfFoldersPastTheSystemLimit) {
    tree.file("top");
    const DeepChain chain(tree.root(), 25, "deep");
    // Longer than 4096 bytes, the usual Linux PATH_MAX, so the file can only be reached by paths
    // relative to its folder.
    ASSERT_GT(chain.below().size(), 4096u);
    EXPECT_EQ(walk(tree.root(), true), (Paths{"top", chain.below() + "deep"}));
}

TEST_F(Collect, LeavesOutAFileThatVanishesBetweenTheListingAndItsRead) {
    tree.file("a");
    tree.file("b");
    tree.file("c");
    const auto calls = std::make_shared<HookedFileSystem>();
    calls->before = [&](HookedFileSystem::Call call, const std::string& name) {
        // The file is removed just before the collector opens it, after it has already appeared in
        // the listing.
        if (call == HookedFileSystem::Call::OpenFile && name == "b")
            QFile::remove(QString::fromStdString(tree.root() + "b"));
    };
    // The hooked file system stays in use for as long as `use` lives, which covers the walk below.
    const platform::UseFileSystem use(calls);
    EXPECT_EQ(walk(tree.root(), false), (Paths{"a", "c"}));
}

TEST_F(Collect, CancelStopsTheWalkKeepsTheRowsAndEmptiesTheQueue) {
    // The listing gives ".", "..", "b", "c", "d", "e": the cancel comes at the sample of "c", with
    // the folder "b" queued and "d" and "e" not yet looked at.
    for (const char* name : {"b/p", "c", "d/q", "e"})
        tree.file(std::string("a/") + name);
    host.onSample = [&](int samples) {
        // The cancel comes at the first sample, c's, so c's row is kept and no other file is
        // sampled.
        if (samples == 1) flags.cancelled = true;
    };
    EXPECT_EQ(walk(tree.root() + "a/", true), (Paths{"a/c"}));
    EXPECT_EQ(host.sampleYields, 1);
}

TEST_F(Collect, PauseHoldsTheWalkAndResumeGoesOnWithNothingSkippedOrRepeated) {
    for (const char* name : {"a/1", "a/2", "a/b/3", "a/b/4", "a/c/5"})
        tree.file(name);
    // A walk without a pause serves as the reference; the table and the sample count are reset
    // because the fixture keeps them.
    const Paths straight = walk(tree.root() + "a/", true);
    table.clear();
    host.sampleYields = 0;
    host.onSample = [&](int samples) {
        if (samples == 2) flags.paused = true;
    };
    int heldYields = 0;
    host.onYield = [&](int) {
        // The walk is paused at the second sample and released on the tenth yield made while
        // paused; matching the reference shows nothing was lost or repeated.
        if (flags.paused && ++heldYields == 10) flags.paused = false;
    };
    EXPECT_EQ(walk(tree.root() + "a/", true), straight);
    EXPECT_EQ(heldYields, 10);
}

TEST_F(Collect, EndsAtALowCpuSettingWhoseSleepsOutlastTheWorkBetweenYields) {
    for (int k = 0; k < 200; ++k)
        tree.file("f" + std::to_string(k));
    host.cpu = 30; // 128 ms asleep after every 1,920 throttle steps
    host.realSleeps = true;
    // The counter stands at its threshold, so the first step the walk owes sleeps.
    for (int step = 0; step < 64 * host.cpu; ++step)
        throttle.ThrottleStep();
    // A walk that took its sleeps for work would sleep on and on: the window cancels it.
    host.onYield = [&](int) {
        // This cap stops a walk that would otherwise never end; with all 200 rows and fewer than
        // 10 sleeps, the walk finished before the cap was reached.
        if (host.sleeps.size() >= 20) flags.cancelled = true;
    };
    EXPECT_EQ(walk(tree.root(), false).size(), 200u);
    EXPECT_GE(host.sleeps.size(), 1u);
    EXPECT_LT(host.sleeps.size(), 10u);
}

} // namespace
