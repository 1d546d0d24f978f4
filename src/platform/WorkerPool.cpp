#include "platform/WorkerPool.h"

#include <thread>

namespace platform {
namespace {

// Threads stuck for good in dead mounts stop new ones from starting past this many; tasks then wait.
constexpr int kMostThreads = 64;

} // namespace

WorkerPool& WorkerPool::shared() {
    static auto* pool = new WorkerPool;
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

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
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
