/*
 * Fixes glibc's mmap threshold at 128 KiB; elsewhere it does nothing.
 */
#include "BigBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

void giveBigBlocksBack() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace host
