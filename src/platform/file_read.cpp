/*
 * Reads a whole regular file into memory under a size cap. The caller's string is emptied at the
 * start and filled only after the last read succeeds, so a failure never leaves partial data in
 * it.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zd {
namespace {

bool ReadFail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string* error) {
    out.clear();
    // c_str() would end at the NUL, and open would then act on a shorter, different path.
    if (path.find('\0') != std::string::npos) return ReadFail(error, "a file name holds a NUL character");
    // O_NONBLOCK: opening a FIFO with no writer would otherwise wait for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReadFail(error, path + ": cannot open: " + std::strerror(errno));
    struct stat st {};
    // Checks the opened descriptor, not the path, so the file tested is the one read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadFail(error, path + ": not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return ReadFail(error, path + ": larger than " + std::to_string(maxBytes) + " bytes");
    }
    // The size is a hint only (the file may grow while read); the cap is enforced on what arrives.
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // The reason is copied before close, which may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            return ReadFail(error, path + ": cannot read: " + reason);
        }
        if (n == 0) break;
        // Checked before appending, so data never exceeds the cap: with maxBytes 100 and 60 bytes
        // held, 40 more are accepted and 41 refused.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return ReadFail(error, path + ": larger than " + std::to_string(maxBytes) + " bytes");
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

}  // namespace zd
