#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// Threads for file-system calls that may answer slowly or never. A thread is never joined: one stuck
// in a call is left behind, a new one takes the next task, and none keeps the process alive at exit.
class WorkerPool {
public:
    // The one pool of the process; never destroyed, so a thread still in a call at exit finds it.
    static WorkerPool& shared();

    // Runs the task on an idle thread, starting one when none is idle.
    void run(std::function<void()> task);
    // True once no task waits or runs, false when `limit` passed first (a thread stuck in a call).
    bool waitUntilIdle(std::chrono::milliseconds limit);

private:
    WorkerPool() = default;
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<std::function<void()>> tasks_;
    int idle_ = 0;
    int threads_ = 0;
};

} // namespace platform
