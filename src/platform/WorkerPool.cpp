#include "platform/WorkerPool.h"

#include <malloc.h>
#include <thread>

namespace platform {
namespace {

// Threads stuck for good in dead mounts stop new ones from starting past this many; tasks then wait.
constexpr int kMostThreads = 64;

} // namespace

WorkerPool& WorkerPool::shared() {
    static auto* pool = [] {
        // The workers allocate little and briefly: sharing the program's one heap keeps what they
        // free from lying idle in a heap per thread, which costs memory for every file collected.
        mallopt(M_ARENA_MAX, 1);
        return new WorkerPool;
    }();
    return *pool;
}

void WorkerPool::run(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    tasks_.push_back(std::move(task));
    if (idle_ >= static_cast<int>(tasks_.size()) || threads_ >= kMostThreads) {
        wake_.notify_one();
        return;
    }
    ++threads_;
    lock.unlock();
    std::thread([this] { work(); }).detach();
}

bool WorkerPool::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return settled_.wait_for(lock, limit, [this] { return tasks_.empty() && idle_ == threads_; });
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        if (idle_ == threads_ && tasks_.empty()) settled_.notify_all();
        wake_.wait(lock, [this] { return !tasks_.empty(); });
        --idle_;
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        // The task's captures go before the next task is waited for.
        task = nullptr;
        lock.lock();
    }
}

} // namespace platform
