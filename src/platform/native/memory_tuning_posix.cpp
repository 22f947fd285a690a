#include "platform/native/memory_tuning.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace vellicor {

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__) && defined(M_MMAP_MAX) && defined(M_TRIM_THRESHOLD)
  // Blocks of any size come from the heap (no block is mapped on its own, so
  // none goes back to the system on free; the mapping threshold alone cannot
  // be raised beyond 32 MiB), and up to 1 GiB of free heap top is kept, so the
  // next stage's copy reuses the pages of the one before.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
  // Conversions run on worker threads; with one arena for all threads their
  // copies reuse the same kept pages as on the main thread, instead of each
  // thread's arena faulting in memory of its own.
  mallopt(M_ARENA_MAX, 1);
#endif
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace vellicor
