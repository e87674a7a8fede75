#include "platform/memory_usage.h"

#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>

namespace zd {
namespace {
// Below the pictures that come and go with screens (a character is 750 kB, a background 3.6 MB);
// the studio's painting frame takes as long with it as without.
constexpr int kLargeBlockBytes = 256 << 10;
}  // namespace

int64_t ResidentKilobytes() {
    // Linux: the second number of /proc/self/statm is the resident size in pages.
    std::ifstream in("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(in >> size >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // glibc raises this threshold each time a mapped block is freed, after which pictures come
    // from the pools and their freed pages stay resident until a trim; fixing it keeps them apart.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace zd
