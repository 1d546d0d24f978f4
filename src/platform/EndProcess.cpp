/*
 * Closes every descriptor above 2, then exits without running atexit handlers or destructors.
 */
#include "platform/EndProcess.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform {

void endProcessNow(int code) {
    ::close_range(3, UINT_MAX, 0);
    std::_Exit(code);
}

} // namespace platform
