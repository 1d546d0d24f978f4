/*
 * Calls glibc's malloc_trim with no padding kept; elsewhere it does nothing.
 */
#include "platform/FreeMemory.h"

#include <malloc.h>

namespace platform {

void ReturnFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace platform
