#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

    // The length of a file now, as the comparison reads it on the window's thread: the pass over every
    // pair, and any pass when the host answers from memory (the benchmark's file table that exists only
    // there); nothing when it cannot be read.
    // The file is named by its folder and name, so that no path need be built for an answer from memory;
    // the folder's first `rootLength` bytes are the folder the user typed, below which no link is followed.
    virtual std::optional<std::int64_t> currentLength(std::string_view folder, std::string_view name,
                                                      std::size_t rootLength);

    // Whether currentLength answers from memory: the comparison then asks it on the window's thread,
    // instead of reading the file system ahead of need on worker threads.
    virtual bool lengthsFromMemory() const { return false; }

    // The drive list that the drive-root test reads.
    virtual std::vector<std::string> driveList() { return {}; }
    // The search-text format message (exclamation icon, OK button).
    virtual void showFormatMessage(const QString& title, const QString& text) = 0;
};

// The two flags through which the window's handlers steer the running loops.
struct RunFlags {
    bool cancelled = false;
    bool paused = false;
};

} // namespace search
