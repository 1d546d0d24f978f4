#pragma once
#include "bench/listbench/ReplayPlan.h"

namespace listbench {

// Replays the pairs into a results list of its own, without a window or yields, and prints the
// rows and the resident bytes the list grew by per row.
void ReplayIntoListOnly(const ReplayPlan& plan);

} // namespace listbench
