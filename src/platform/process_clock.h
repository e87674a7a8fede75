#pragma once
// How long the program has been running, for start-up figures in the log.
#include <cstdint>

namespace zd {

/// Milliseconds since the system started this process (to the system's tick, 10 ms on Linux), or
/// -1 where that cannot be read.
int64_t MillisecondsSinceProcessStart();

}  // namespace zd
