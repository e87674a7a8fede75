#pragma once
// How much memory the process holds, for soak checks of long runs, and giving freed memory back.
#include <cstdint>

namespace zd {

/// The resident set size in kilobytes, or -1 where the system does not tell.
int64_t ResidentKilobytes();

/// Hands memory the allocator keeps free back to the kernel: glibc keeps freed blocks for reuse,
/// so the resident size would stay at its highest. Nothing where the allocator cannot.
void ReturnFreedMemory();

/// Makes the allocator give every large block (a picture's pixels) its own mapping, handed back to
/// the kernel as soon as it is freed, from whichever thread's pool it came. Call once at start.
void KeepLargeBlocksApart();

}  // namespace zd
