#include "platform/native/memory_tuning.h"

namespace vellicor {

// The Windows heap (the low-fragmentation heap behind malloc) already keeps
// freed blocks for reuse and has no switches for how much it keeps, so there
// is nothing to tune.
void KeepFreedMemoryForReuse() {}

void ReleaseFreedMemory() {}

}  // namespace vellicor
