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

// Listings in flight at once, and how far ahead of the window they may run: in folders, and in
// files listed whose reads have not started.
constexpr int kListingsInFlight = 8;
constexpr std::size_t kFoldersAhead = 64;
constexpr std::size_t kFilesListed = 512;
// How far the reads may run ahead of the window, in files.
constexpr std::size_t kFilesAhead = 256;
// A file's answer is quick below 20 µs (the page cache) and slow from 5 ms on (a network share, a
// FUSE mount); in between it waits for a local disk.
constexpr std::int64_t kQuickNs = 20'000;
constexpr std::int64_t kSlowNs = 5'000'000;
// Quick answers come 32 files a call, so that handing them over costs little. A disk's come 16 a
// call, read together: on a cold /usr, 8 such calls took half the time and processor time of 48
// calls of one file, as a thread that blocks for every read costs the kernel more than the read.
constexpr std::size_t kQuickRun = 32;
constexpr std::size_t kDiskRun = 16;
constexpr int kReadsInFlight = 8;
// Slow answers come one a call, many calls at once, so that the waits overlap.
constexpr int kSlowReadsInFlight = 48;

using SharedDescriptor = std::shared_ptr<const platform::Descriptor>;

// A file of a run, opened: its descriptor (-1 when it could not be opened) and what was learnt.
struct OpenedFile {
    int fd = -1;
    FileAnswer answer;
};

OpenedFile openFile(platform::FileSystemCalls& calls, int folder, const std::string& name) {
    OpenedFile file;
    platform::FileFacts facts;
    file.fd = calls.openFile(folder, name, facts);
    // A file that cannot be opened still has its size, and the zero sample.
    file.answer.facts = file.fd >= 0 ? std::optional(facts) : calls.factsAt(folder, name);
    return file;
}

FileAnswer sampleFile(platform::FileSystemCalls& calls, OpenedFile file) {
    if (file.fd < 0) return std::move(file.answer);
    if (file.answer.facts)
        file.answer.sample = compare::SampleOf(file.answer.facts->size,
                                               [&](std::int64_t offset, char* bytes, std::size_t count) {
                                                   return calls.readAt(file.fd, offset, bytes, count);
                                               });
    calls.close(file.fd);
    return std::move(file.answer);
}

// Reads a run of files of one folder. Together, it opens them all and asks for every sample before
// it reads any, so that one thread has the whole run's disk reads in flight.
std::vector<FileAnswer> readRun(platform::FileSystemCalls& calls, int folder,
                                const std::vector<platform::ListedEntry>& entries,
                                const std::vector<std::uint32_t>& indexes, bool together) {
    std::vector<FileAnswer> answers;
    answers.reserve(indexes.size());
    if (!together) {
        for (const std::uint32_t entry : indexes)
            answers.push_back(sampleFile(calls, openFile(calls, folder, entries[entry].name)));
        return answers;
    }
    std::vector<OpenedFile> opened;
    opened.reserve(indexes.size());
    for (const std::uint32_t entry : indexes) {
        opened.push_back(openFile(calls, folder, entries[entry].name));
        const OpenedFile& file = opened.back();
        const std::int64_t size = file.answer.facts ? file.answer.facts->size : 0;
        if (file.fd >= 0 && compare::SampleLength(size) > 0)
            calls.willRead(file.fd, compare::SampleOffset(size), compare::SampleLength(size));
    }
    for (OpenedFile& file : opened)
        answers.push_back(sampleFile(calls, std::move(file)));
    return answers;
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
    // One call for a worker: a folder to list, or a run of files of a listed folder to read.
    struct Job {
        bool listing = false;
        std::size_t number = 0;
        std::size_t file = 0;
        std::vector<std::uint32_t> indexes;
        bool together = false;
        SharedDescriptor folder;
        std::shared_ptr<const std::vector<platform::ListedEntry>> entries;
    };
    // What the window waits for, so that a worker wakes it only for that answer.
    enum class Waiting : unsigned char { Nothing, Folder, File };

    std::mutex mutex;
    std::condition_variable answered;
    std::shared_ptr<platform::FileSystemCalls> calls = platform::fileSystem();
    std::string root;
    bool subfolders = false;
    bool stopped = false;
    Waiting waiting = Waiting::Nothing;
    SharedDescriptor rootFolder;
    // The folders from the one the window works on; `base` is the walk number of the first.
    std::deque<FolderSlot> folders;
    std::size_t base = 0;
    // The walk number of the next folder whose subfolders join the queue.
    std::size_t expanded = 0;
    // The walk number of the next folder to list.
    std::size_t nextListing = 0;
    bool frontTaken = false;
    std::size_t nextTake = 0;
    std::size_t filesAhead = 0;
    // Files listed whose reads have not started: listing stops far enough ahead of the reads.
    std::size_t filesListed = 0;
    int listingsInFlight = 0;
    int readsInFlight = 0;
    // The time a file's answer took of late, and how many runs it was taken from.
    std::int64_t averageNs = 1'000'000;
    int runsTimed = 0;

    // A folder the window has let go of is gone: an answer for it is dropped.
    FolderSlot* slot(std::size_t number) {
        return number < base || number - base >= folders.size() ? nullptr : &folders[number - base];
    }

    // Gives each call there is room for to a worker of its own.
    void pump() {
        while (std::optional<Job> job = takeJob())
            platform::WorkerPool::shared().run(
                [self = shared_from_this(), job = std::move(*job)]() mutable { self->work(std::move(job)); });
    }

    // A worker goes on with the next call that has room when its own is done, rather than hand it over.
    void work(Job job) {
        for (;;) {
            std::optional<Job> next = job.listing ? list(job.number) : read(job);
            if (!next) return;
            job = std::move(*next);
        }
    }

    // The next call there is room for: listings in the walk's order, on room of their own so that
    // the reads always find listed files; then reads, the earliest files first.
    std::optional<Job> takeJob() {
        if (stopped) return std::nullopt;
        if (listingsInFlight < kListingsInFlight)
            if (std::optional<Job> job = listingJob()) {
                ++listingsInFlight;
                return job;
            }
        if (readsInFlight < readsAllowed())
            if (std::optional<Job> job = readJob()) {
                ++readsInFlight;
                return job;
            }
        return std::nullopt;
    }

    // A few calls in flight while answers come quick or in runs; many while each takes long.
    int readsAllowed() const { return averageNs < kSlowNs ? kReadsInFlight : kSlowReadsInFlight; }

    std::optional<Job> listingJob() {
        nextListing = std::max(nextListing, base);
        if (nextListing - base >= folders.size() || nextListing - base > kFoldersAhead ||
            filesListed >= kFilesListed)
            return std::nullopt;
        folders[nextListing - base].started = true;
        Job job;
        job.listing = true;
        job.number = nextListing++;
        return job;
    }

    std::optional<Job> readJob() {
        for (std::size_t i = 0; i < folders.size(); ++i) {
            FolderSlot& folder = folders[i];
            if (!folder.started) return std::nullopt;
            if (!folder.listed || folder.nextStart == folder.files.size()) continue;
            // The window's own folder has room of its own: answers read for later folders while it
            // was being listed must not hold it up for good.
            if (i == 0 ? folder.nextStart >= nextTake + kFilesAhead : filesAhead >= kFilesAhead) {
                if (i == 0) continue;
                return std::nullopt;
            }
            // Quick answers come in runs of files a call, so that handing them over costs little.
            const std::size_t limit =
                i == 0 ? nextTake + kFilesAhead : folder.nextStart + kFilesAhead - filesAhead;
            const std::size_t left = folder.files.size() - folder.nextStart;
            const std::size_t count = std::min({runLength(), left, limit - folder.nextStart});
            // A run cut short by the room ahead waits until a whole one fits.
            if (count < std::min(runLength(), left)) {
                if (i == 0) continue;
                return std::nullopt;
            }
            Job job;
            job.number = base + i;
            job.file = folder.nextStart;
            job.indexes.reserve(count);
            for (std::size_t f = job.file; f < job.file + count; ++f)
                job.indexes.push_back(folder.files[f].entry);
            job.together = count > 1 && averageNs >= kQuickNs;
            job.folder = folder.folder;
            job.entries = folder.entries;
            folder.nextStart += count;
            filesAhead += count;
            filesListed -= count;
            return job;
        }
        return std::nullopt;
    }

    // Opens and lists one folder on a worker.
    std::optional<Job> list(std::size_t number) {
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
        --listingsInFlight;
        if (number == 0) rootFolder = opened;
        if (FolderSlot* folder = slot(number)) {
            folder->folder = std::move(opened);
            folder->entries = std::move(entries);
            for (std::size_t e = 0; e < folder->entries->size(); ++e)
                if ((*folder->entries)[e].kind == platform::EntryKind::File)
                    folder->files.emplace_back(static_cast<std::uint32_t>(e));
            filesListed += folder->files.size();
            folder->listed = true;
            expand();
        }
        return goOn();
    }

    // Files a call reads: many while answers are quick, where handing each answer over would cost
    // more than reading it; a run read together while they wait for a disk; one at a time while each
    // takes long, so that many overlap.
    std::size_t runLength() const {
        // The first calls take one file each, until the answers tell how fast they come.
        if (runsTimed < kReadsInFlight) return 1;
        return averageNs < kQuickNs ? kQuickRun : averageNs < kSlowNs ? kDiskRun : 1;
    }

    // Opens, measures and samples a run of files of one folder on a worker.
    std::optional<Job> read(const Job& job) {
        const std::int64_t start = SteadyNs();
        std::vector<FileAnswer> answers =
            readRun(*calls, job.folder->fd(), *job.entries, job.indexes, job.together);
        const std::int64_t perFile = (SteadyNs() - start) / static_cast<std::int64_t>(job.indexes.size());
        const std::lock_guard lock(mutex);
        --readsInFlight;
        averageNs += (perFile - averageNs) / 8;
        ++runsTimed;
        if (FolderSlot* folder = slot(job.number)) {
            for (std::size_t f = 0; f < answers.size(); ++f) {
                folder->files[job.file + f].answer = std::move(answers[f]);
                folder->files[job.file + f].done = true;
            }
        }
        return goOn();
    }

    // After an answer, under the lock: wakes the window if it waits for this answer, starts what now
    // has room, and gives the worker its next call.
    std::optional<Job> goOn() {
        if (waiting != Waiting::Nothing && frontReady()) answered.notify_all();
        std::optional<Job> next = takeJob();
        pump();
        return next;
    }

    bool frontReady() const {
        if (waiting == Waiting::Folder) return folders.empty() || folders.front().listed;
        return folders.front().files[nextTake].done;
    }

    // Waits, handling events, until what the window asks for is there; false when the wait gave up.
    bool waitFor(std::unique_lock<std::mutex>& lock, Waiting what, const platform::WaitTurns& turns) {
        waiting = what;
        const bool ready = platform::waitHandlingEvents(
            lock, answered, [this] { return frontReady(); }, turns);
        waiting = Waiting::Nothing;
        return ready;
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
        filesListed -= folder.files.size() - folder.nextStart;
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
    if (!state.waitFor(lock, State::Waiting::Folder, turns_) || state.folders.empty()) return std::nullopt;
    state.frontTaken = true;
    const State::FolderSlot& front = state.folders.front();
    return FolderAnswer{front.below, front.entries};
}

std::optional<FileAnswer> ReadAhead::nextFile() {
    State& state = *state_;
    std::unique_lock lock(state.mutex);
    State::FolderSlot& front = state.folders.front();
    const std::size_t file = state.nextTake;
    if (!state.waitFor(lock, State::Waiting::File, turns_)) return std::nullopt;
    ++state.nextTake;
    --state.filesAhead;
    state.pump();
    return std::move(front.files[file].answer);
}

} // namespace search
