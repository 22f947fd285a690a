#include "platform/native/memory_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vellicor {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Blocks of any size come from the heap, and the heap's free top is kept
  // (up to 1 GiB each), so the next stage's copy reuses the pages of the one
  // before. Only the address space stays reserved; the process still frees
  // everything at exit.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
}

}  // namespace vellicor
