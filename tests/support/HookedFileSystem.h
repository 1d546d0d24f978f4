#pragma once
#include "platform/FileSystemCalls.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The real file system with a hook before each call, so a test can slow a call, hold it, or change
// the tree between a listing and the use of what it listed.
class HookedFileSystem : public platform::FileSystemCalls {
public:
    enum class Call { OpenRoot, OpenBeneath, List, OpenFile, FactsAt, WillRead, Read, Remove };
    // Called on the calling thread before each call with the call and what it names: a path, the
    // path below the root, a name in a folder, or for List, WillRead and Read the descriptor's path.
    std::function<void(Call, const std::string&)> before;

    int openRoot(const std::string& path) override;
    int openBeneath(int parent, std::string_view below) override;
    std::vector<platform::ListedEntry> list(int folder) override;
    int openFile(int folder, const std::string& name, platform::FileFacts& facts) override;
    std::optional<platform::FileFacts> factsAt(int folder, const std::string& name) override;
    void willRead(int file, std::int64_t offset, std::size_t count) override;
    std::size_t readAt(int file, std::int64_t offset, char* buffer, std::size_t count) override;
    bool removeAt(int folder, const std::string& name) override;

private:
    void hook(Call call, const std::string& what) {
        if (before) before(call, what);
    }
};

// A gate a held call waits at until the test opens it.
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        --waiting_;
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // True once a call waits at the gate.
    bool reached() {
        const std::lock_guard lock(mutex_);
        return waiting_ > 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

// The path an open descriptor names.
std::string descriptorPath(int fd);

// Holds every `call` that names `what` at a gate until the test opens it.
inline std::shared_ptr<Gate> holdAt(HookedFileSystem& calls, HookedFileSystem::Call call, std::string what) {
    auto gate = std::make_shared<Gate>();
    calls.before = [gate, call, what = std::move(what)](HookedFileSystem::Call made,
                                                        const std::string& named) {
        if (made == call && named == what) gate->wait();
    };
    return gate;
}
