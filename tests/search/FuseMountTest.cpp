#include "platform/EndProcess.h"
#include "search/FileCollector.h"

#include "support/FakeHost.h"
#include "support/SlowMount.h"
#include "support/TempTree.h"
#include "support/TimedHost.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A real FUSE mount whose reads take 0.2 s, with a folder whose one read never answers. Skipped
// where FUSE, fusermount3 or the Python binding is missing.
class FuseMount : public ::testing::Test {
protected:
    void SetUp() override {
        mount = tree.folder("mnt");
        const std::string missing = server.start(mount, {"--files", "24", "--delay", "0.2", "--stuck"});
        if (!missing.empty()) GTEST_SKIP() << missing;
    }
    void TearDown() override { server.stop(); }
    Clock::duration walk(const std::string& folder) {
        search::SearchContext context{host, flags, throttle, table};
        search::FileCollector collector(context, true);
        const auto start = Clock::now();
        host.last = start;
        collector.WalkFolderTree(folder);
        return Clock::now() - start;
    }

    TempTree tree;
    std::string mount;
    SlowMount server;
    TimedHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
};

TEST_F(FuseMount, SlowReadsOverlapAndTheWindowKeepsItsTurns) {
    const auto took = walk(mount + "slow/");
    EXPECT_EQ(table.count(), 24);
    EXPECT_EQ(table.sample(1), table.sample(2));
    EXPECT_NE(table.sample(2), table.sample(3));
    // One read after another takes 24 × 0.2 s.
    EXPECT_LT(took, milliseconds(2400));
    EXPECT_LT(host.longest, milliseconds(100));
}

TEST_F(FuseMount, AReadThatNeverAnswersIsAbandonedOnCancel) {
    host.cancelAfter(flags, milliseconds(300));
    const auto took = walk(mount + "stuck/");
    EXPECT_EQ(table.count(), 0);
    EXPECT_LT(took, milliseconds(1500));
    EXPECT_LT(host.longest, milliseconds(100));
}

// A read held by the disk, then a second open of the same file, which waits in the kernel where no
// signal reaches it: the process cannot finish ending, but it must let go of its descriptors (the
// display's connection among them), or its window stays on screen, frozen.
TEST_F(FuseMount, EndingTheProcessLetsGoOfItsDescriptorsWhileACallIsStuck) {
    int pipeFds[2];
    ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);
    const std::string stuck = mount + "stuck/never";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        const auto readIt = [stuck] {
            char byte;
            const int fd = ::open(stuck.c_str(), O_RDONLY);
            if (fd >= 0 && ::read(fd, &byte, 1) >= 0) ::close(fd);
        };
        std::thread(readIt).detach();
        std::this_thread::sleep_for(milliseconds(300));
        std::thread(readIt).detach();
        std::this_thread::sleep_for(milliseconds(300));
        // Says that the calls are under way, so an early death of the child cannot pass for the end.
        if (::write(pipeFds[1], "x", 1) != 1) std::_Exit(1);
        platform::endProcessNow(0);
    }
    ::close(pipeFds[1]);
    // The next byte from the pipe, 1 at its end, or -1 when nothing came within 3 s.
    const auto next = [&] {
        pollfd end{pipeFds[0], POLLIN, 0};
        char byte = 0;
        if (poll(&end, 1, 3000) != 1) return -1;
        return ::read(pipeFds[0], &byte, 1) == 1 ? int(byte) : 1;
    };
    const bool underWay = next() == 'x';
    const bool letGo = underWay && next() == 1;
    // Ending the server lets the stuck calls return, so the child can finish ending.
    server.stop();
    waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    EXPECT_TRUE(underWay);
    EXPECT_TRUE(letGo);
}

} // namespace
