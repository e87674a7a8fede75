#include "platform/memory_usage.h"

#include <unistd.h>

#include <fstream>

namespace zd {

int64_t ResidentKilobytes() {
    // Linux: the second number of /proc/self/statm is the resident size in pages.
    std::ifstream in("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(in >> size >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace zd
