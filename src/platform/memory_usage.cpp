#include "platform/memory_usage.h"

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>

namespace zd {

int64_t ResidentKilobytes() {
    // Linux: the second number of /proc/self/statm is the resident size in pages.
    std::ifstream in("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(in >> size >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int64_t HeapInUseKilobytes() {
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return static_cast<int64_t>((m.uordblks + m.hblkhd) / 1024);
#else
    return -1;
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace zd
