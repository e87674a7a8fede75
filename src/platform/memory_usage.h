#pragma once
// How much memory the process holds, for soak checks of long runs.
#include <cstdint>

namespace zd {

/// The resident set size in kilobytes, or -1 where the system does not tell.
int64_t ResidentKilobytes();

}  // namespace zd
