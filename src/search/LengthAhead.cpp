#include "search/LengthAhead.h"

#include "platform/FileBeneath.h"
#include "platform/WorkerPool.h"
#include "search/FileTable.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <sched.h>
#include <string>

namespace search {
namespace {

// Readers at work at once while answers are quick, and while they are slow, so that slow calls overlap.
constexpr int kQuickReaders = 1;
constexpr int kSlowReaders = 16;
// How long the window waits for an answer before it sleeps: most answers come sooner than a sleeping
// thread wakes.
constexpr std::int64_t kSpinNs = 20'000;
// How long one reader waits for the next run before it leaves: a pass asks every few hundred
// microseconds, and waking a reader for each run costs more time and work than this wait.
constexpr std::int64_t kLingerNs = 400'000;
// Files a run reads at most while answers are quick: runs asked together are read one after another
// by the same reader, and a disk that turns slow holds no more than this many behind one call.
constexpr std::size_t kQuickRun = 32;

// Spins until ready or the time is up, letting other threads of this processor run meanwhile.
template <typename Ready> bool spinUntil(Ready ready, std::int64_t ns) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() - start > std::chrono::nanoseconds(ns)) return false;
        sched_yield();
    }
}

LengthAhead::Length lengthOf(const std::optional<std::int64_t>& length) {
    return !length ? LengthAhead::Missing : *length > 0 ? LengthAhead::NonEmpty : LengthAhead::Empty;
}

} // namespace

// A run of files to read, with copies of their paths: the table may be gone before a stuck call ends.
struct LengthAhead::Batch {
    struct Query {
        std::uint32_t file;
        std::uint32_t root;
        std::uint32_t folder;
        std::uint32_t folderSize;
        std::uint32_t name;
        std::uint32_t nameSize;
    };
    void add(const FileTable& table, std::int64_t file) {
        if (queries.empty() || table.folderIndex(file) != lastFolder) {
            lastFolder = table.folderIndex(file);
            const std::string_view path = table.folder(file);
            const std::size_t rootSize = table.root(file).size();
            root = static_cast<std::uint32_t>(text.size());
            text.append(path);
            folder = root + static_cast<std::uint32_t>(rootSize);
            folderSize = static_cast<std::uint32_t>(path.size() - rootSize);
        }
        const std::string_view fileName = table.name(file);
        queries.push_back(Query{static_cast<std::uint32_t>(file), root, folder, folderSize,
                                static_cast<std::uint32_t>(text.size()),
                                static_cast<std::uint32_t>(fileName.size())});
        text.append(fileName);
    }

    // Answers are handed over one by one as they are read, so the first is used before the last is in;
    // `answered` is called after each. Returns the time a file took.
    template <typename Answered> std::int64_t read(platform::HeldFolders& folders, Answered answered) {
        const auto start = std::chrono::steady_clock::now();
        std::string name;
        const std::string_view all(text);
        platform::HeldFolders::Held open;
        std::uint32_t openFolder = 0;
        for (std::size_t at = 0; at < queries.size(); ++at) {
            const Query& query = queries[at];
            // Files of one folder come together: their folder is looked up once.
            if (!open || query.folder != openFolder) {
                open = folders.folder(all.substr(query.root, query.folder - query.root),
                                      all.substr(query.folder, query.folderSize));
                openFolder = query.folder;
            }
            name.assign(all.substr(query.name, query.nameSize));
            const std::optional<platform::FileFacts> facts = open ? folders.facts(open, name) : std::nullopt;
            answers[at] = lengthOf(facts ? std::optional<std::int64_t>(facts->size) : std::nullopt);
            ready.store(static_cast<std::uint32_t>(at + 1));
            answered();
        }
        const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - start;
        return took.count() / static_cast<std::int64_t>(std::max<std::size_t>(queries.size(), 1));
    }

    std::string text;
    std::vector<Query> queries;
    // Sized before the run is handed over; the first `ready` are in.
    std::vector<Length> answers;
    std::atomic<std::uint32_t> ready{0};
    // How many answers the window's thread took.
    std::uint32_t taken = 0;

    std::uint32_t lastFolder = 0;
    std::uint32_t root = 0;
    std::uint32_t folder = 0;
    std::uint32_t folderSize = 0;
};

struct LengthAhead::State : std::enable_shared_from_this<LengthAhead::State> {
    std::mutex mutex;
    std::condition_variable answered;
    platform::HeldFolders folders;
    std::deque<std::shared_ptr<Batch>> urgent;
    std::deque<std::shared_ptr<Batch>> waiting;
    int readers = 0;
    bool lingering = false;
    // Set while the window's thread sleeps for an answer: only then is it woken.
    std::atomic<bool> windowSleeps{false};
    // The time a file's answer took of late; it starts as if slow, so that slow calls overlap at once.
    std::atomic<std::int64_t> averageNs{1'000'000};
    std::atomic<std::uint64_t> queued{0};

    // Files a run reads: one while answers are slow, so that they overlap; more once they are quick,
    // where handing each answer over would cost more than reading it.
    std::size_t runLength() const {
        const std::int64_t average = averageNs.load(std::memory_order_relaxed);
        return average < 20'000 ? kQuickRun : average < 200'000 ? 8 : 1;
    }

    // An urgent run may have a reader of its own while the others read ahead.
    void start(bool forNow) {
        const int most = averageNs.load(std::memory_order_relaxed) < 200'000 ? kQuickReaders : kSlowReaders;
        if (readers >= most + (forNow && !lingering ? 1 : 0)) return;
        ++readers;
        platform::WorkerPool::shared().run([self = shared_from_this()] { self->work(); });
    }

    void wakeWindow() {
        if (!windowSleeps.load()) return;
        const std::lock_guard lock(mutex);
        answered.notify_all();
    }

    // Reads runs until none is left; a reader stuck in a call holds only this state and its run.
    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            while (!urgent.empty() || !waiting.empty()) {
                std::deque<std::shared_ptr<Batch>>& from = urgent.empty() ? waiting : urgent;
                const std::shared_ptr<Batch> batch = std::move(from.front());
                from.pop_front();
                lock.unlock();
                const std::int64_t perFile = batch->read(folders, [this] { wakeWindow(); });
                lock.lock();
                const std::int64_t average = averageNs.load(std::memory_order_relaxed);
                averageNs.store(average + (perFile - average) / 8, std::memory_order_relaxed);
            }
            // The next run is most often asked for a moment later: one reader stays for it.
            if (lingering) break;
            lingering = true;
            const std::uint64_t before = queued.load(std::memory_order_acquire);
            lock.unlock();
            spinUntil([&] { return queued.load(std::memory_order_acquire) != before; }, kLingerNs);
            lock.lock();
            lingering = false;
            if (urgent.empty() && waiting.empty()) break;
        }
        --readers;
    }
};

LengthAhead::LengthAhead(const FileTable& table, platform::WaitTurns turns, FromMemory fromMemory)
    : table_(table), turns_(std::move(turns)), fromMemory_(std::move(fromMemory)),
      lengths_(static_cast<std::size_t>(table.count() + 1), Unknown) {
    if (!fromMemory_) state_ = std::make_shared<State>();
}

LengthAhead::~LengthAhead() {
    if (!state_) return;
    const std::lock_guard lock(state_->mutex);
    state_->urgent.clear();
    state_->waiting.clear();
}

void LengthAhead::remember(std::int64_t file, std::optional<std::int64_t> length) {
    lengths_[static_cast<std::size_t>(file)] = lengthOf(length);
    touched_.push_back(static_cast<std::uint32_t>(file));
}

void LengthAhead::ask(std::int64_t file, bool urgent) {
    if (fromMemory_ || known(file) != Unknown) return;
    lengths_[static_cast<std::size_t>(file)] = Asked;
    touched_.push_back(static_cast<std::uint32_t>(file));
    if (!filling_) filling_ = std::make_shared<Batch>();
    filling_->add(table_, file);
    fillingUrgent_ = fillingUrgent_ || urgent;
    if (filling_->queries.size() >= state_->runLength()) send(urgent);
}

void LengthAhead::send(bool urgent) {
    if (!filling_) return;
    const bool forNow = urgent || fillingUrgent_;
    filling_->answers.resize(filling_->queries.size());
    const std::lock_guard lock(state_->mutex);
    (forNow ? state_->urgent : state_->waiting).push_back(filling_);
    state_->queued.fetch_add(1, std::memory_order_release);
    sent_.push_back(std::move(filling_));
    fillingUrgent_ = false;
    state_->start(forNow);
}

// Takes the answers read so far.
void LengthAhead::harvest() {
    const auto taken =
        std::remove_if(sent_.begin(), sent_.end(), [this](const std::shared_ptr<Batch>& batch) {
            const std::uint32_t ready = batch->ready.load();
            for (; batch->taken < ready; ++batch->taken)
                lengths_[batch->queries[batch->taken].file] = batch->answers[batch->taken];
            return batch->taken == batch->queries.size();
        });
    sent_.erase(taken, sent_.end());
}

bool LengthAhead::await(std::int64_t file) {
    if (fromMemory_) {
        if (known(file) == Unknown) remember(file, fromMemory_(file));
        return true;
    }
    if (known(file) == Unknown) ask(file, true);
    if (known(file) != Asked) return true;
    if (filling_) send(true);
    const auto ready = [this, file] {
        harvest();
        return known(file) != Asked;
    };
    if (spinUntil(ready, kSpinNs)) return true;
    std::unique_lock lock(state_->mutex);
    state_->windowSleeps.store(true);
    bool turned = false;
    const platform::WaitTurns turns{[this, &turned] {
                                        turned = true;
                                        if (turns_.processEvents) turns_.processEvents();
                                    },
                                    turns_.abandoned};
    const bool answered = ready() || platform::waitHandlingEvents(lock, state_->answered, ready, turns);
    state_->windowSleeps.store(false);
    turnsWaited_ += turned ? 1 : 0;
    return answered;
}

void LengthAhead::forget() {
    for (const std::uint32_t file : touched_)
        lengths_[file] = Unknown;
    touched_.clear();
    ++round_;
    filling_.reset();
    fillingUrgent_ = false;
    sent_.clear();
    if (!state_) return;
    {
        const std::lock_guard lock(state_->mutex);
        state_->urgent.clear();
        state_->waiting.clear();
    }
    // A folder swapped for a link meanwhile is not gone through in the new round.
    state_->folders.forgetFolders();
}

} // namespace search
