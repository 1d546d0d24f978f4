#pragma once
#include <cstdint>
#include <optional>

namespace listbench {

struct ListBenchOptions {
    std::uint32_t rows = 300'000;
    std::uint32_t groups = 50'000;
    // The comparison's own work over the pass, spread evenly between the pairs that add rows.
    double passSeconds = 20;
    // Work between two yields, as the throttle hands the thread to the window at CPU 100.
    double yieldMs = 50;
    // Tell the view of every row as it is added, as a list without batches does.
    bool perRow = false;
    bool hidden = false;
    // The user selects every row halfway through the pass, so later rows land inside the selection.
    bool selectAll = false;
    // Only the rows into a list without a window: how many bytes a row costs the list itself.
    bool listOnly = false;
};

std::optional<ListBenchOptions> ParseListBenchOptions(int argc, char** argv);
const char* ListBenchUsage();

} // namespace listbench
