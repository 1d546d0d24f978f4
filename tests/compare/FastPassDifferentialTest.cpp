#include "compare/CompareFiles.h"
#include "compare/FastPass.h"
#include "results/ResultsModel.h"
#include "search/SearchContext.h"

#include "support/FakeHost.h"
#include "support/TempTree.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

// Records what a pass shows while it runs.
struct RecordingView : compare::PassView {
    std::vector<std::int64_t> counts;
    float progress = -1;
    void setProgress(float percent) override { progress = percent; }
    void setListCount(std::int64_t rows) override { counts.push_back(rows); }
};

struct Outcome {
    std::vector<QStringList> rows;
    std::vector<results::GroupColor> colors;
    std::vector<std::int64_t> counts;
    float progress = -1;
};

// One random file table: names from a tiny vocabulary so that substrings and threshold edges are
// frequent, sizes around the size threshold, shared, zero and unique samples, folders walked twice,
// and files missing or empty on disk.
class RandomCase {
public:
    RandomCase(unsigned seed, TempTree& tree) : random_(seed), tree_(tree) {}

    compare::Criteria criteria() {
        compare::Criteria criteria;
        criteria.names = coin(0.7);
        const int thresholds[] = {0, 20, 33, 50, 60, 63, 64, 66, 75, 80, 88, 95, 99, 100};
        criteria.nameThreshold = coin(0.7) ? pick(thresholds) : pickBelow(101);
        criteria.sizes = coin(0.5);
        criteria.sizeMb = pickBelow(3);
        criteria.content = coin(0.5);
        return criteria;
    }

    void fill(search::FileTable& table, int caseNumber) {
        const int folders = 1 + pickBelow(3);
        const int files = pickBelow(28);
        std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::int64_t>>>> walked;
        for (int folder = 0; folder < folders; ++folder) {
            const std::string path = tree_.folder(std::string("c")
                                                      .append(std::to_string(caseNumber))
                                                      .append("/f")
                                                      .append(std::to_string(folder)));
            std::vector<std::pair<std::string, std::int64_t>> entries;
            for (int file = 0; file < files / folders; ++file)
                entries.emplace_back(name(), size());
            walked.emplace_back(path, entries);
        }
        if (coin(0.2)) walked.push_back(walked[pickBelow(static_cast<int>(walked.size()))]);
        for (const auto& [folder, entries] : walked) {
            table.beginFolder(folder);
            for (const auto& [fileName, fileSize] : entries) {
                const std::int64_t k = table.add(fileName, fileSize);
                table.setSample(k, sample());
                const double fate = uniform();
                if (fate < 0.85)
                    tree_.file(folder.substr(tree_.root().size()) + fileName, "x");
                else if (fate < 0.95)
                    tree_.file(folder.substr(tree_.root().size()) + fileName, "");
            }
        }
    }

private:
    bool coin(double p) { return uniform() < p; }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int pickBelow(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <typename T, std::size_t N> T pick(const T (&values)[N]) {
        return values[pickBelow(static_cast<int>(N))];
    }

    std::string name() {
        static const char* const words[] = {"a",    "ab", "b",  "ba",  "abc",  "img", "0181", "0182",
                                            "copy", "of", "x",  "jpg", "txt",  "1",   "(1)",  "Ab",
                                            "dAta", "é",  "ÉA", "mp3", "song", "so",  "ng"};
        static const char* const separators[] = {"_", ".", "-", " ", "  ", "__", "-."};
        std::string text;
        if (coin(0.05)) return pick(separators) == std::string(" ") ? "_" : "-_";
        const int count = 1 + pickBelow(4);
        for (int word = 0; word < count; ++word) {
            if (word > 0 || coin(0.1)) text += pick(separators);
            std::string piece = pick(words);
            if (coin(0.3) && !piece.empty())
                piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
            text += piece;
            if (coin(0.15)) text += pick(separators) + piece;
        }
        if (coin(0.1)) text += pick(separators);
        if (text.front() == '.' || text.front() == ' ') text.insert(text.begin(), 'q');
        return text;
    }

    std::int64_t size() {
        const std::int64_t sizes[] = {0, 1, 2, 1048576, 1048577, 2097152, 2097153, 3145729};
        return coin(0.8) ? pick(sizes) : pickBelow(5000);
    }

    compare::SampleDigest sample() {
        const double roll = uniform();
        if (roll < 0.25) return compare::SampleDigest{};
        if (roll < 0.8) return compare::SampleDigest{static_cast<std::uint64_t>(1 + pickBelow(3)), 7, false};
        return compare::SampleDigest{static_cast<std::uint64_t>(100 + pickBelow(1000000)), 9, false};
    }

    std::mt19937 random_;
    TempTree& tree_;
};

template <typename Pass> Outcome runPass(search::FileTable& table, Pass&& pass) {
    FakeHost host;
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::SearchContext context{host, flags, throttle, table};
    results::ResultsModel list;
    RecordingView view;
    pass(context, list, view);
    Outcome outcome;
    for (std::int64_t position = 1; position <= list.count(); ++position) {
        outcome.rows.push_back(list.rowTexts(position));
        outcome.colors.push_back(list.rowColor(position));
    }
    outcome.counts = view.counts;
    outcome.progress = view.progress;
    return outcome;
}

std::string describe(const search::FileTable& table, const compare::Criteria& criteria) {
    std::string text = "names " + std::to_string(criteria.names) + " T " +
                       std::to_string(criteria.nameThreshold) + " sizes " + std::to_string(criteria.sizes) +
                       " M " + std::to_string(criteria.sizeMb) + " content " +
                       std::to_string(criteria.content) + "\n";
    for (std::int64_t k = 1; k <= table.count(); ++k)
        text += table.path(k) + " size " + std::to_string(table.size(k)) + " sample " +
                std::to_string(table.sample(k).zero ? 0 : table.sample(k).low) + "\n";
    return text;
}

class FastPassStrategies : public ::testing::TestWithParam<compare::FastPass::Strategy> {};

TEST_P(FastPassStrategies, ListsExactlyTheRowsOfThePassOverEveryPair) {
    TempTree tree;
    for (int caseNumber = 0; caseNumber < 1200; ++caseNumber) {
        RandomCase random(static_cast<unsigned>(caseNumber) * 7919u + 17u, tree);
        const compare::Criteria criteria = random.criteria();
        search::FileTable table;
        random.fill(table, caseNumber);
        const Outcome reference = runPass(table, [&](auto& context, auto& list, auto& view) {
            compare::CompareFilesReference(context, criteria, list, view);
        });
        const Outcome fast = runPass(table, [&](auto& context, auto& list, auto& view) {
            compare::FastPass(context, criteria, list, view, GetParam()).run();
        });
        ASSERT_EQ(fast.rows, reference.rows) << "case " << caseNumber << "\n" << describe(table, criteria);
        ASSERT_EQ(fast.colors, reference.colors) << "case " << caseNumber;
        ASSERT_EQ(fast.counts, reference.counts) << "case " << caseNumber;
        ASSERT_EQ(fast.progress, reference.progress) << "case " << caseNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(Strategies, FastPassStrategies,
                         ::testing::Values(compare::FastPass::Strategy::Cheaper,
                                           compare::FastPass::Strategy::Indexes,
                                           compare::FastPass::Strategy::Walk,
                                           compare::FastPass::Strategy::IndexesByPairs,
                                           compare::FastPass::Strategy::IndexesByPairLists));

// A host whose throttle really sleeps and whose files all exist: the time slept is no work and must
// not call for more yields.
struct SleepingHost : FakeHost {
    void sleepMs(int milliseconds) override {
        FakeHost::sleepMs(milliseconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::optional<std::int64_t> currentLength(std::string_view, std::string_view) override { return 1; }
};

TEST(FastPass, EndsAtALowCpuSettingWhoseSleepsOutlastTheWorkBetweenYields) {
    search::FileTable table;
    table.beginFolder("/virtual/");
    for (int k = 0; k < 30000; ++k)
        table.add("w" + std::to_string(k % 701) + " v" + std::to_string(k % 13) + "_" + std::to_string(k) +
                      ".jpg",
                  k);
    SleepingHost host;
    host.cpu = 30; // 128 ms asleep after every 1,920 throttle steps
    search::RunFlags flags;
    search::Throttle throttle(host);
    search::SearchContext context{host, flags, throttle, table};
    results::ResultsModel list;
    RecordingView view;
    compare::Criteria criteria;
    criteria.names = true;
    criteria.nameThreshold = 50;
    compare::FastPass(context, criteria, list, view).run();
    EXPECT_GT(host.sleeps.size(), 0u);
    EXPECT_LT(host.sleeps.size(), 40u);
}

} // namespace
