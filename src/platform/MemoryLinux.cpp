#include "platform/Memory.h"

#include <malloc.h>

namespace {

// Below a skin's smallest picture; fixing the threshold stops glibc from raising it after the
// first picture is freed, which would put later pictures into the heap.
constexpr int kLargeBlockBytes = 128 * 1024;

} // namespace

void ReturnLargeBlocksWhenFreed()
{
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

void ReturnFreedMemory()
{
    malloc_trim(0);
}
