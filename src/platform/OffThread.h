#pragma once
#include "platform/EventWait.h"
#include "platform/WorkerPool.h"

#include <memory>
#include <optional>
#include <utility>

namespace platform {

// Runs a file-system call on a worker thread and waits for its answer on the caller's thread while
// handling events. Nothing when the turns gave up first: the call is abandoned, never joined, and
// its answer is dropped whenever it comes. The call must own what it works on (capture by value).
template <typename T, typename Call> std::optional<T> callOffThread(Call call, const WaitTurns& turns) {
    struct Answer {
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<T> value;
    };
    const auto answer = std::make_shared<Answer>();
    WorkerPool::shared().run([answer, call = std::move(call)]() mutable {
        T value = call();
        const std::lock_guard lock(answer->mutex);
        answer->value = std::move(value);
        answer->answered.notify_all();
    });
    std::unique_lock lock(answer->mutex);
    if (!waitHandlingEvents(
            lock, answer->answered, [&] { return answer->value.has_value(); }, turns))
        return std::nullopt;
    return std::move(answer->value);
}

} // namespace platform
