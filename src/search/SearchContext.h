#pragma once
#include "search/FileTable.h"
#include "search/SearchHost.h"
#include "search/Throttle.h"

namespace search {

// What one search run's loops work on: the window's host, flags and throttle, and the file table.
struct SearchContext {
    SearchHost& host;
    RunFlags& flags;
    Throttle& throttle;
    FileTable& table;

    // A throttle step, the pause wait and the cancel test; true when the loop must stop.
    bool yieldAndCheckCancel() { return YieldAndCheckCancel(throttle, host, flags); }
};

} // namespace search
