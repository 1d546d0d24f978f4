#pragma once

namespace platform {

// Hands the pages the allocator holds free back to the system, so that memory given up in the middle
// of a long pass lowers what the process occupies instead of waiting for reuse.
void ReturnFreeMemory();

} // namespace platform
