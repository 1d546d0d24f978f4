#include "search/ReadAhead.h"

#include "compare/ContentSample.h"
#include "platform/NativePath.h"
#include "platform/WorkerPool.h"
#include "search/TimedSteps.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace search {
namespace {

// Calls in flight at once: on a cold /usr 16 took half the time of 8, and 32 no less than 16.
constexpr int kCallsInFlight = 16;
// How far the readers may run ahead of the window, in files and in folders listed.
constexpr std::size_t kFilesAhead = 256;
constexpr std::size_t kFoldersAhead = 64;

using SharedDescriptor = std::shared_ptr<const platform::Descriptor>;

FileAnswer readFile(platform::FileSystemCalls& calls, int folder, const std::string& name) {
    FileAnswer answer;
    const int fd = calls.openFile(folder, name);
    if (fd < 0) {
        // A file that cannot be opened still has its size, and the zero sample.
        answer.facts = calls.factsAt(folder, name);
        return answer;
    }
    answer.facts = calls.facts(fd);
    if (answer.facts)
        answer.sample =
            compare::SampleOf(answer.facts->size, [&](std::int64_t offset, char* bytes, std::size_t count) {
                return calls.readAt(fd, offset, bytes, count);
            });
    calls.close(fd);
    return answer;
}

} // namespace

struct ReadAhead::State : std::enable_shared_from_this<ReadAhead::State> {
    struct FileSlot {
        explicit FileSlot(std::uint32_t index) : entry(index) {}
        std::uint32_t entry;
        bool done = false;
        FileAnswer answer;
    };
    struct FolderSlot {
        explicit FolderSlot(std::string path = {}) : below(std::move(path)) {}
        std::string below;
        bool started = false;
        bool listed = false;
        SharedDescriptor folder;
        std::shared_ptr<const std::vector<platform::ListedEntry>> entries;
        std::vector<FileSlot> files;
        std::size_t nextStart = 0;
    };

    std::mutex mutex;
    std::condition_variable answered;
    std::shared_ptr<platform::FileSystemCalls> calls = platform::fileSystem();
    std::string root;
    bool subfolders = false;
    bool stopped = false;
    SharedDescriptor rootFolder;
    // The folders from the one the window works on; `base` is the walk number of the first.
    std::deque<FolderSlot> folders;
    std::size_t base = 0;
    // The walk number of the next folder whose subfolders join the queue.
    std::size_t expanded = 0;
    bool frontTaken = false;
    std::size_t nextTake = 0;
    std::size_t filesAhead = 0;
    int inFlight = 0;
    // The time a file's answer took of late; it starts as if slow, so that slow reads overlap at once.
    std::int64_t averageNs = 1'000'000;

    // A folder the window has let go of is gone: an answer for it is dropped.
    FolderSlot* slot(std::size_t number) {
        return number < base || number - base >= folders.size() ? nullptr : &folders[number - base];
    }

    // Starts calls while there is room, the earliest in the walk's order first.
    void pump() {
        while (!stopped && inFlight < kCallsInFlight && startNext())
            ++inFlight;
    }

    bool startNext() {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            FolderSlot& folder = folders[i];
            if (!folder.started) {
                if (i > kFoldersAhead) return false;
                folder.started = true;
                run([self = shared_from_this(), number = base + i] { self->list(number); });
                return true;
            }
            if (!folder.listed || folder.nextStart == folder.files.size()) continue;
            // The window's own folder has room of its own: answers read for later folders while it
            // was being listed must not hold it up for good.
            if (i == 0 ? folder.nextStart >= nextTake + kFilesAhead : filesAhead >= kFilesAhead) {
                if (i == 0) continue;
                return false;
            }
            // Quick answers come in runs of files a call, so that handing them over costs little.
            const std::size_t limit =
                i == 0 ? nextTake + kFilesAhead : folder.nextStart + kFilesAhead - filesAhead;
            const std::size_t left = folder.files.size() - folder.nextStart;
            const std::size_t count = std::min({runLength(), left, limit - folder.nextStart});
            // A run cut short by the room ahead waits until a whole one fits.
            if (count < std::min(runLength(), left)) {
                if (i == 0) continue;
                return false;
            }
            const std::size_t file = folder.nextStart;
            std::vector<std::uint32_t> indexes;
            indexes.reserve(count);
            for (std::size_t f = file; f < file + count; ++f)
                indexes.push_back(folder.files[f].entry);
            folder.nextStart += count;
            filesAhead += count;
            run([self = shared_from_this(), number = base + i, file, fd = folder.folder,
                 entries = folder.entries,
                 indexes = std::move(indexes)] { self->read(number, file, indexes, fd, *entries); });
            return true;
        }
        return false;
    }

    static void run(std::function<void()> task) { platform::WorkerPool::shared().run(std::move(task)); }

    // Opens and lists one folder on a worker.
    void list(std::size_t number) {
        std::string below;
        SharedDescriptor rootFd;
        {
            const std::lock_guard lock(mutex);
            if (FolderSlot* folder = slot(number)) below = folder->below;
            rootFd = rootFolder;
        }
        const int fd = number == 0                  ? calls->openRoot(root)
                       : rootFd && rootFd->isOpen() ? calls->openBeneath(rootFd->fd(), below)
                                                    : -1;
        auto opened = std::make_shared<const platform::Descriptor>(calls, fd);
        auto entries = std::make_shared<const std::vector<platform::ListedEntry>>(
            fd >= 0 ? calls->list(fd) : std::vector<platform::ListedEntry>{});
        const std::lock_guard lock(mutex);
        --inFlight;
        if (number == 0) rootFolder = opened;
        if (FolderSlot* folder = slot(number)) {
            folder->folder = std::move(opened);
            folder->entries = std::move(entries);
            for (std::size_t e = 0; e < folder->entries->size(); ++e)
                if ((*folder->entries)[e].kind == platform::EntryKind::File)
                    folder->files.emplace_back(static_cast<std::uint32_t>(e));
            folder->listed = true;
            expand();
        }
        pump();
        answered.notify_all();
    }

    // Files a call reads: one while answers are slow, so that slow reads overlap; more once they are
    // quick, where handing each answer over would cost more than reading it.
    std::size_t runLength() const { return averageNs < 20'000 ? 32 : averageNs < 200'000 ? 8 : 1; }

    // Opens, measures and samples a run of files of one folder on a worker.
    void read(std::size_t number, std::size_t file, const std::vector<std::uint32_t>& indexes,
              const SharedDescriptor& folderFd, const std::vector<platform::ListedEntry>& entries) {
        std::vector<FileAnswer> answers;
        answers.reserve(indexes.size());
        const std::int64_t start = SteadyNs();
        for (const std::uint32_t entry : indexes)
            answers.push_back(readFile(*calls, folderFd->fd(), entries[entry].name));
        const std::int64_t perFile = (SteadyNs() - start) / static_cast<std::int64_t>(indexes.size());
        const std::lock_guard lock(mutex);
        --inFlight;
        averageNs += (perFile - averageNs) / 8;
        if (FolderSlot* folder = slot(number)) {
            for (std::size_t f = 0; f < answers.size(); ++f) {
                folder->files[file + f].answer = std::move(answers[f]);
                folder->files[file + f].done = true;
            }
        }
        pump();
        answered.notify_all();
    }

    // Queues the subfolders of every listed folder, in the walk's order.
    void expand() {
        while (expanded < base + folders.size() && folders[expanded - base].listed) {
            const FolderSlot& folder = folders[expanded - base];
            ++expanded;
            if (!subfolders) continue;
            for (const platform::ListedEntry& entry : *folder.entries) {
                if (entry.kind != platform::EntryKind::Folder || entry.name == "." || entry.name == "..")
                    continue;
                folders.emplace_back(folder.below + entry.name + platform::kSeparator);
            }
        }
    }

    // Lets go of the folder the window finished with.
    void dropFront() {
        const FolderSlot& folder = folders.front();
        filesAhead -= folder.nextStart - std::min(folder.nextStart, nextTake);
        folders.pop_front();
        ++base;
        frontTaken = false;
        nextTake = 0;
    }
};

ReadAhead::ReadAhead(std::string root, bool subfolders, platform::WaitTurns turns)
    : state_(std::make_shared<State>()), turns_(std::move(turns)) {
    const std::lock_guard lock(state_->mutex);
    state_->root = std::move(root);
    state_->subfolders = subfolders;
    state_->folders.emplace_back();
    state_->pump();
}

ReadAhead::~ReadAhead() {
    const std::lock_guard lock(state_->mutex);
    state_->stopped = true;
    state_->folders.clear();
}

std::optional<FolderAnswer> ReadAhead::nextFolder() {
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    if (state.frontTaken) state.dropFront();
    state.pump();
    const auto ready = [&state] { return state.folders.empty() || state.folders.front().listed; };
    if (!platform::waitHandlingEvents(lock, state.answered, ready, turns_) || state.folders.empty())
        return std::nullopt;
    state.frontTaken = true;
    const State::FolderSlot& front = state.folders.front();
    return FolderAnswer{front.below, front.entries};
}

std::optional<FileAnswer> ReadAhead::nextFile() {
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    State::FolderSlot& front = state.folders.front();
    const std::size_t file = state.nextTake;
    const auto ready = [&front, file] { return front.files[file].done; };
    if (!platform::waitHandlingEvents(lock, state.answered, ready, turns_)) return std::nullopt;
    ++state.nextTake;
    --state.filesAhead;
    state.pump();
    return std::move(front.files[file].answer);
}

} // namespace search
