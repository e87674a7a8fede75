/*
 * Replaces a file in one step: bytes go to a hidden temporary file in the target's folder, which
 * is then renamed over the target. Open must succeed before Write, and one of the two commits must
 * follow, or the destructor deletes the temporary file and the old target stays. The descriptor,
 * the temporary name and the published flag carry this state between calls. Errors come back as
 * false plus an optional reason.
 */
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace zd {
namespace {

bool Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// Keeps the trailing slash, so "save/a.png" gives "save/" and a bare "a.png" gives an empty string
// that still joins correctly.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name nobody can predict, so no link can wait for it (the process id was guessable).
std::string RandomSuffix() {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string s;
    for (int i = 0; i < 12; ++i) s += kDigits[pick(device)];
    return s;
}

}  // namespace

// A missing path counts as replaceable. lstat looks at the link itself, where stat would follow it
// and report its target.
bool IsReplaceable(const std::string& path, std::string* why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        return Fail(why, path + ": " + ErrnoText());
    }
    if (S_ISREG(st.st_mode)) return true;
    const char* what = S_ISLNK(st.st_mode)                          ? "a symbolic link"
                       : S_ISDIR(st.st_mode)                        ? "a folder"
                       : S_ISFIFO(st.st_mode)                       ? "a pipe"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "not a regular file";
    return Fail(why, path + " is " + std::string(what) + "; refusing to replace it");
}

SafeFile::~SafeFile() {
    if (!published_) Abandon();
    if (fd_ >= 0) ::close(fd_);
}

bool SafeFile::Open(const std::string& path, std::string* error) {
    // Reusing the object drops an unfinished file first; one already published stays, because its
    // temporary name was cleared.
    Abandon();
    published_ = false;
    path_ = path;
    if (path.empty() || path.back() == '/') return Fail(error, "'" + path + "' is not a file name");
    if (!IsReplaceable(path, error)) return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string tmp = FolderOf(path) + "." + BaseOf(path) + ".tmp-" + RandomSuffix();
        // O_EXCL makes creation fail if the name exists in any form, so only EEXIST is worth
        // another random name. The file shares the target's folder because rename cannot cross
        // file systems.
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            fd_ = fd;
            tmp_ = std::move(tmp);
            return true;
        }
        if (errno != EEXIST) return Fail(error, tmp + ": cannot create: " + ErrnoText());
    }
    return Fail(error, path + ": cannot find a free temporary name");
}

bool SafeFile::Write(const void* data, size_t size, std::string* error) {
    if (fd_ < 0) return Fail(error, path_ + ": not open");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        // A signal arrived before any byte was written, so the same write is repeated; short
        // writes are handled by advancing p.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            return Fail(error, path_ + ": cannot write: " + (n < 0 ? ErrnoText() : "nothing written"));
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SafeFile::Publish(bool keepOpen, std::string* error) {
    if (fd_ < 0) return Fail(error, path_ + ": not open");
    // A full disk may only show at the sync; never publish a file whose bytes are not on disk.
    if (!keepOpen && ::fsync(fd_) != 0) {
        // The reason is built before Abandon, whose close and unlink may change errno.
        std::string reason = path_ + ": cannot write: " + ErrnoText();
        Abandon();
        return Fail(error, reason);
    }
    if (!keepOpen) {
        const int rc = ::close(fd_);
        // Cleared even when close fails, so that Abandon does not close the same descriptor number
        // a second time.
        fd_ = -1;
        if (rc != 0) {
            std::string reason = path_ + ": cannot write: " + ErrnoText();
            Abandon();
            return Fail(error, reason);
        }
    }
    // Checked again: something may have been planted at the path while we wrote. rename() replaces
    // the entry itself and never writes through a link, so a link planted after this check is
    // replaced, its target untouched.
    std::string why;
    if (!IsReplaceable(path_, &why) || ::rename(tmp_.c_str(), path_.c_str()) != 0) {
        // An empty why means the check passed and rename itself failed, so errno holds the cause.
        std::string reason = why.empty() ? path_ + ": cannot replace: " + ErrnoText() : why;
        Abandon();
        return Fail(error, reason);
    }
    published_ = true;
    // With no temporary name left, a later Abandon has nothing to unlink.
    tmp_.clear();
    return true;
}

bool SafeFile::Commit(std::string* error) {
    return Publish(false, error);
}

// Skips the sync and leaves the descriptor open, so later Write calls append to the file now at
// the target path.
bool SafeFile::CommitAndKeepOpen(std::string* error) {
    return Publish(true, error);
}

void SafeFile::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!tmp_.empty()) ::unlink(tmp_.c_str());
    tmp_.clear();
}

}  // namespace zd
