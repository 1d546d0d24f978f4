#pragma once
#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// Runs file-system work on a thread of its own while the window's thread goes on processing events,
// with `pulse` called about every 100 ms. The wait ends when the work is done (true) or when `giveUp`
// says so (false); the work is then left to finish alone, so it must own or share all it touches.
inline bool RunOffThread(std::function<void()> work, const std::function<bool()>& giveUp,
                         const std::function<void()>& pulse) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([work = std::move(work), done] {
        work();
        done->store(true);
        // Wakes the waiting thread at once; an empty call is enough.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] {}, Qt::QueuedConnection);
    }).detach();
    QTimer ticks;
    ticks.start(100);
    while (!done->load()) {
        if (giveUp()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        pulse();
    }
    return true;
}
