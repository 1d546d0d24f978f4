#include "search/FileCollector.h"

#include "support/FakeHost.h"
#include "support/HookedFileSystem.h"
#include "support/TempTree.h"
#include "support/TimedHost.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Call = HookedFileSystem::Call;
using Clock = std::chrono::steady_clock;

// What a walk recorded: every path with its size and sample.
struct Recorded {
    std::string path;
    std::int64_t size;
    search::SampleDigest sample;
    friend bool operator==(const Recorded&, const Recorded&) = default;
};

class ReadAheadWalk : public ::testing::Test {
protected:
    ReadAheadWalk() {
        for (const char* name :
             {"a/1", "a/2", "a/b/3", "a/b/4", "a/c/5", "a/c/d/6", "a/c/d/7", "a/e/8", "a/9"})
            tree.file(name, QByteArray(name).repeated(300));
    }
    std::vector<Recorded> walk() {
        search::SearchContext context{host, flags, throttle, table};
        search::FileCollector collector(context, true);
        host.last = Clock::now();
        collector.WalkFolderTree(tree.root() + "a/");
        std::vector<Recorded> all;
        for (std::int64_t k = 1; k <= table.count(); ++k)
            all.push_back({table.path(k), table.size(k), table.sample(k)});
        return all;
    }

    TempTree tree;
    TimedHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
    std::shared_ptr<HookedFileSystem> calls = std::make_shared<HookedFileSystem>();
};

// Delays that make the calls finish in other orders than they were made in.
struct DelayCase {
    const char* name;
    std::function<int(Call, const std::string&)> delayMs;
};

class AnyDelays : public ReadAheadWalk, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(AnyDelays, GiveTheSameTableAsAStraightWalk) {
    const std::vector<Recorded> straight = walk();
    ASSERT_EQ(straight.size(), 9u);
    table.clear();
    calls->before = [&](Call call, const std::string& what) {
        std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().delayMs(call, what)));
    };
    const platform::UseFileSystem use(calls);
    EXPECT_EQ(walk(), straight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnyDelays,
    ::testing::Values(DelayCase{"EarlierFilesSlower",
                                [](Call call, const std::string& what) {
                                    return call == Call::OpenFile ? 10 - (what.back() - '0') : 0;
                                }},
                      DelayCase{"ListingsSlowerThanFiles",
                                [](Call call, const std::string&) { return call == Call::List ? 8 : 0; }},
                      DelayCase{"ScatteredByName",
                                [](Call, const std::string& what) {
                                    return static_cast<int>(std::hash<std::string>()(what) % 7);
                                }},
                      DelayCase{"ReadsSlowerThanOpens",
                                [](Call call, const std::string&) { return call == Call::Read ? 6 : 0; }}),
    [](const auto& test) { return std::string(test.param.name); });

// Files whose reads wait on a disk are opened a run at a time and their samples asked for together
// before any is read: each answer still lands on its own file, in the walk's order.
TEST_F(ReadAheadWalk, FilesReadTogetherKeepTheirOwnAnswers) {
    for (int k = 0; k < 120; ++k)
        tree.file((k % 3 == 0 ? "a/f/" : "a/f/g/") + std::to_string(k),
                  QByteArray::number(k).repeated(k * 37 % 1500));
    const std::vector<Recorded> straight = walk();
    ASSERT_EQ(straight.size(), 129u);
    table.clear();
    const auto hints = std::make_shared<std::atomic<int>>(0);
    calls->before = [hints](Call call, const std::string&) {
        if (call == Call::WillRead) ++*hints;
        if (call == Call::Read) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const platform::UseFileSystem use(calls);
    EXPECT_EQ(walk(), straight);
    EXPECT_GT(*hints, 0); // the runs were read together, not one file at a time
}

// A read that does not answer: the window keeps its turns, and a cancel ends the walk at once.
TEST_F(ReadAheadWalk, AHeldReadNeitherDelaysTheWindowNorStopsACancel) {
    const auto gate = holdAt(*calls, Call::OpenFile, "2");
    const auto start = Clock::now();
    host.cancelAfter(flags, std::chrono::milliseconds(300));
    {
        const platform::UseFileSystem use(calls);
        walk();
    }
    const auto took = Clock::now() - start;
    EXPECT_TRUE(gate->reached());
    EXPECT_EQ(table.count(), 1); // "1" only: the walk waits in order for "2"
    EXPECT_LT(took, std::chrono::milliseconds(1000));
    EXPECT_LT(host.longest, std::chrono::milliseconds(100));

    // The stuck call holds nothing up: the next walk runs to its end while it is still held.
    table.clear();
    flags = {};
    host.onYield = nullptr;
    EXPECT_EQ(walk().size(), 9u);
    gate->open();
}

// A folder listed late, while a later folder's many files were read ahead, still gets its files:
// the answers waiting for the window must never use up the room its own folder needs.
TEST(ReadAheadRoom, AFolderListedLateIsNotStarvedByLaterFolders) {
    TempTree tree;
    tree.file("a/x");
    for (int k = 0; k < 300; ++k)
        tree.file("b/" + std::to_string(k));
    const auto calls = std::make_shared<HookedFileSystem>();
    calls->before = [](Call call, const std::string& what) {
        if (call == Call::List && what.ends_with("/a"))
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    const platform::UseFileSystem use(calls);
    FakeHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
    const auto start = Clock::now();
    // A walk that starves waits for ever: the window gives it up after a while.
    host.onYield = [&](int) {
        if (Clock::now() - start > std::chrono::seconds(5)) flags.cancelled = true;
    };
    search::SearchContext context{host, flags, throttle, table};
    search::FileCollector collector(context, true);
    collector.WalkFolderTree(tree.root());
    EXPECT_FALSE(flags.cancelled);
    EXPECT_EQ(table.count(), 301);
}

} // namespace
