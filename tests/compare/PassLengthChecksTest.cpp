#include "compare/FastPass.h"
#include "compare/PassView.h"
#include "results/ResultsModel.h"
#include "search/SearchContext.h"

#include "support/HookedFileSystem.h"
#include "support/TempTree.h"
#include "support/TimedHost.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Call = HookedFileSystem::Call;
using Clock = std::chrono::steady_clock;

struct QuietView : compare::PassView {
    float progress = 0;
    void setProgress(float percent) override { progress = percent; }
    void setListCount(std::int64_t) override {}
};

// A pass by equal sizes over files of a temporary tree: the table holds the sizes, the disk only
// says whether each file is still there.
class PassLengthChecks : public ::testing::Test {
protected:
    void add(const std::string& folder, const std::string& name, std::int64_t size) {
        tree.file(folder + name);
        if (folder != lastFolder_) table.beginFolder(tree.root() + folder, tree.root().size());
        lastFolder_ = folder;
        table.add(name, size);
    }
    void runPass() {
        search::SearchContext context{host, flags, throttle, table};
        compare::Criteria criteria;
        criteria.sizes = true;
        host.last = Clock::now();
        compare::FastPass(context, criteria, list, view).run();
    }

    TempTree tree;
    TimedHost host;
    search::RunFlags flags;
    search::Throttle throttle{host};
    search::FileTable table;
    results::ResultsModel list;
    QuietView view;
    std::shared_ptr<HookedFileSystem> calls = std::make_shared<HookedFileSystem>();

private:
    std::string lastFolder_;
};

// A length check that never answers: the window keeps its turns, a cancel ends the pass at once, and
// the next pass is not held up by the stuck one.
TEST_F(PassLengthChecks, AHeldCheckNeitherDelaysTheWindowNorStopsACancel) {
    for (int k = 0; k < 5; ++k)
        add("a/", std::to_string(k) + ".bin", 100);
    const auto gate = holdAt(*calls, Call::FactsAt, "2.bin");
    const auto start = Clock::now();
    host.cancelAfter(flags, std::chrono::milliseconds(300));
    {
        const platform::UseFileSystem use(calls);
        runPass();
    }
    EXPECT_TRUE(gate->reached());
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_LT(host.longest, std::chrono::milliseconds(100));

    list.clearResults();
    flags = {};
    host.onYield = nullptr;
    runPass();
    EXPECT_EQ(list.count(), 5);
    gate->open();
}

// A file read before the window's turn and deleted during it is missing for the rest of the pass:
// answers asked before a turn are not used after it.
TEST_F(PassLengthChecks, AFileDeletedDuringAWindowTurnIsMissingAfterIt) {
    // Pairs of files come first, so that the window has many turns between the pair of the deleted
    // file being read ahead and being tested.
    for (int k = 0; k < 3000; ++k)
        add("a/", std::to_string(k) + ".bin", 1000 + k / 2);
    add("x/", "victim.bin", 7);
    add("y/", "victim.bin", 7);
    std::atomic<int> victimChecks = 0;
    calls->before = [&victimChecks](Call call, const std::string& what) {
        if (call == Call::FactsAt && what == "victim.bin") ++victimChecks;
    };
    bool deleted = false;
    host.cpu = 0;
    host.onYield = [&](int) {
        if (deleted) return;
        // Near the end the pair is read ahead: the readers are given the time to answer.
        if (victimChecks < 2) {
            if (view.progress > 90) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        deleted = std::remove((tree.root() + "y/victim.bin").c_str()) == 0;
    };
    const platform::UseFileSystem use(calls);
    runPass();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(list.count(), 3000);
    EXPECT_EQ(list.FindResultRow(tree.root() + "x/victim.bin"), -1);
}

} // namespace
