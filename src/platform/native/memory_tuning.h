#pragma once

namespace vellicor {

// Lets the C library keep freed memory for reuse instead of handing every
// large block back to the system. A conversion passes the text through a
// dozen stages, each building a new copy of it; with the default settings
// each copy of a large text is fresh memory that the system must fault in and
// clear, which costs more than the stage itself. Call once at program start.
void KeepFreedMemoryForReuse();

// Gives the memory kept for reuse back to the system; a long-running program
// calls it when a conversion is over, so it does not hold on to the copies of
// a large text until it ends.
void ReleaseFreedMemory();

}  // namespace vellicor
