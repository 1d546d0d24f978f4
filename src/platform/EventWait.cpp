/*
 * Waits on a condition variable in slices. Between slices it lets go of the lock to run the
 * window's events and ask whether to give up.
 */
#include "platform/EventWait.h"

#include <chrono>

namespace platform {

bool waitHandlingEvents(std::unique_lock<std::mutex>& lock, std::condition_variable& answered,
                        const std::function<bool()>& ready, const WaitTurns& turns) {
    for (;;) {
        if (answered.wait_for(lock, std::chrono::milliseconds(kWaitSliceMs), ready)) return true;
        lock.unlock();
        if (turns.processEvents) turns.processEvents();
        const bool giveUp = turns.abandoned && turns.abandoned();
        lock.lock();
        // ready is checked again after relocking, so an answer that came while events ran wins
        // over giving up.
        if (ready()) return true;
        if (giveUp) return false;
    }
}

} // namespace platform
