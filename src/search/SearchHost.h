#pragma once
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class HeldRoots;
}

namespace search {

// What the long loops of a search need of the window, and nothing more. The window implements it
// with real event processing and sleeps; tests and the benchmark put a scripted host behind it.
class SearchHost {
public:
    virtual ~SearchHost() = default;

    // A yield point: every pending window event is handled before this returns.
    virtual void processEvents() = 0;
    // One round of the pause wait: handles pending events, and may wait until one arrives.
    virtual void waitForEvents() { processEvents(); }
    // The yield inside each content sample; the host may skip it when it yielded a moment ago.
    virtual void sampleYield() { processEvents(); }
    virtual void sleepMs(int milliseconds) = 0;
    // The CPU-usage slider, read at every throttle step.
    virtual int cpuUsage() const = 0;

    // The length of a file now, as the comparison reads it; nothing when it cannot be read. The
    // benchmark answers from memory for a file table that exists only there.
    // The file is named by its folder and name, so that no path need be built for an answer from memory;
    // the folder's first `rootLength` bytes are the folder the user typed, below which no link is followed.
    virtual std::optional<std::int64_t> currentLength(std::string_view folder, std::string_view name,
                                                      std::size_t rootLength);

    // The drive list that the drive-root test reads.
    virtual std::vector<std::string> driveList() { return {}; }
    // The search-text format message (exclamation icon, OK button).
    virtual void showFormatMessage(const QString& title, const QString& text) = 0;

private:
    friend class HoldRoots;
    // The typed folders a running pass holds open; none outside a pass.
    platform::HeldRoots* heldRoots_ = nullptr;
};

// Holds the typed folders open in `host` while this lives, so that a pass's length checks walk down
// from an open folder instead of opening the typed one by its path each time.
class HoldRoots {
public:
    explicit HoldRoots(SearchHost& host);
    ~HoldRoots();
    HoldRoots(const HoldRoots&) = delete;
    HoldRoots& operator=(const HoldRoots&) = delete;

private:
    SearchHost& host_;
    std::unique_ptr<platform::HeldRoots> roots_;
    platform::HeldRoots* before_;
};

// The two flags through which the window's handlers steer the running loops.
struct RunFlags {
    bool cancelled = false;
    bool paused = false;
};

} // namespace search
