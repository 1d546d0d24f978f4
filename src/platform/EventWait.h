#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

// What the window's thread does while it waits for a worker: handles its events, and asks whether
// to give up (a cancel or a close request) instead of waiting on.
struct WaitTurns {
    std::function<void()> processEvents;
    std::function<bool()> abandoned;
};

// How long the window waits for an answer before it handles its events again.
inline constexpr int kWaitSliceMs = 5;

// Waits under `lock` until `ready` holds, handling events every slice with the lock let go; false
// when the turns gave up first.
bool waitHandlingEvents(std::unique_lock<std::mutex>& lock, std::condition_variable& answered,
                        const std::function<bool()>& ready, const WaitTurns& turns);

} // namespace platform
