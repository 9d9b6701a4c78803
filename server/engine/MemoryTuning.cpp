#include "MemoryTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine
{

void keepFreedHeapForReuse()
{
#if defined(__GLIBC__)
    // Up to 256 MB of free heap stays mapped for the next large result; growth comes in steps of
    // 64 MB of address space (pages are only used once touched).
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

} // namespace engine
