#pragma once

namespace platform {

// Ends the process at once. Every descriptor past the standard three is closed first: a worker
// thread stuck in the kernel keeps the process's descriptor table, and with it the window's
// connection to the display, for as long as the disk does not answer.
[[noreturn]] void endProcessNow(int code);

} // namespace platform
