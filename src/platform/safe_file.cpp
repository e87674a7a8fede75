#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // renameat2
#include <cstring>
#include <random>

namespace zd {
namespace {

bool SaveFail(std::string* error, const std::string& reason) {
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

namespace {

// `name` inside the folder `dir`, as IsReplaceable; `shown` is the path for the message.
bool IsReplaceableAt(int dir, const std::string& name, const std::string& shown, std::string* why) {
    const std::string& path = shown;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return true;
        return SaveFail(why, path + ": " + ErrnoText());
    }
    if (S_ISREG(st.st_mode)) return true;
    const char* what = S_ISLNK(st.st_mode)                          ? "a symbolic link"
                       : S_ISDIR(st.st_mode)                        ? "a folder"
                       : S_ISFIFO(st.st_mode)                       ? "a pipe"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "a device"
                                                                    : "not a regular file";
    return SaveFail(why, path + " is " + std::string(what) + "; refusing to replace it");
}

}  // namespace

bool IsReplaceable(const std::string& path, std::string* why) {
    return IsReplaceableAt(AT_FDCWD, path, path, why);
}

SafeFile::~SafeFile() {
    if (!published_) Abandon();
    if (fd_ >= 0) ::close(fd_);
    if (dir_ >= 0) ::close(dir_);
}

bool SafeFile::Open(const std::string& path, std::string* error, SafeFileOptions options) {
    Abandon();
    if (dir_ >= 0) ::close(dir_);
    dir_ = -1;
    published_ = nameTaken_ = false;
    options_ = options;
    path_ = path;
    if (path.empty() || path.back() == '/') return SaveFail(error, "'" + path + "' is not a file name");
    base_ = BaseOf(path);
    std::string folder = FolderOf(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();  // a trailing slash follows links
    if (folder.empty()) folder = ".";
    dir_ = ::open(folder.c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | (options.folderNotALink ? O_NOFOLLOW : 0));
    if (dir_ < 0) {
        const bool link = errno == ELOOP || (options.folderNotALink && errno == ENOTDIR);
        return SaveFail(error, folder + (link ? " is a symbolic link or not a folder; it is not followed"
                                              : ": cannot open the folder: " + ErrnoText()));
    }
    struct stat st {};
    if (::fstatat(dir_, base_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && options.neverReplace) {
        nameTaken_ = true;
        return SaveFail(error, path + " exists already; it is never replaced");
    }
    if (!options.neverReplace && !IsReplaceableAt(dir_, base_, path, error)) return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string tmp = "." + base_ + ".tmp-" + RandomSuffix();
        const int fd =
            ::openat(dir_, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            fd_ = fd;
            tmp_ = std::move(tmp);
            return true;
        }
        if (errno != EEXIST) return SaveFail(error, FolderOf(path) + tmp + ": cannot create: " + ErrnoText());
    }
    return SaveFail(error, path + ": cannot find a free temporary name");
}

bool SafeFile::Write(const void* data, size_t size, std::string* error) {
    if (fd_ < 0) return SaveFail(error, path_ + ": not open");
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            return SaveFail(error, path_ + ": cannot write: " + (n < 0 ? ErrnoText() : "nothing written"));
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Gives the temporary file the target's name only if nothing holds it: one step that cannot
// replace, where the file system has it, else a hard link (which fails on an existing name) and
// the temporary name removed.
bool SafeFile::Link(std::string* error) {
    if (::renameat2(dir_, tmp_.c_str(), dir_, base_.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        if (::linkat(dir_, tmp_.c_str(), dir_, base_.c_str(), 0) == 0) {
            ::unlinkat(dir_, tmp_.c_str(), 0);
            return true;
        }
    }
    if (errno == EEXIST) {
        nameTaken_ = true;
        return SaveFail(error, path_ + " appeared while it was written; it is kept and never replaced");
    }
    return SaveFail(error, path_ + ": cannot publish: " + ErrnoText());
}

bool SafeFile::Publish(bool keepOpen, std::string* error) {
    if (tmp_.empty()) return SaveFail(error, path_ + ": not open");
    nameTaken_ = false;
    // A full disk may only show at the sync; never publish a file whose bytes are not on disk.
    if (!keepOpen && fd_ >= 0 && ::fsync(fd_) != 0) {
        std::string reason = path_ + ": cannot write: " + ErrnoText();
        Abandon();
        return SaveFail(error, reason);
    }
    if (!keepOpen && fd_ >= 0) {
        const int rc = ::close(fd_);
        fd_ = -1;
        if (rc != 0) {
            std::string reason = path_ + ": cannot write: " + ErrnoText();
            Abandon();
            return SaveFail(error, reason);
        }
    }
    if (options_.neverReplace) {
        if (!Link(error)) {
            if (!nameTaken_) Abandon();  // a taken name keeps the file for another name
            return false;
        }
    } else {
        // Checked again: something may have been planted at the path while we wrote. rename()
        // replaces the entry itself and never writes through a link, so a link planted after this
        // check is replaced, its target untouched.
        std::string why;
        if (!IsReplaceableAt(dir_, base_, path_, &why) ||
            ::renameat(dir_, tmp_.c_str(), dir_, base_.c_str()) != 0) {
            std::string reason = why.empty() ? path_ + ": cannot replace: " + ErrnoText() : why;
            Abandon();
            return SaveFail(error, reason);
        }
    }
    published_ = true;
    tmp_.clear();
    return true;
}

void SafeFile::Retarget(const std::string& path) {
    path_ = path;
    base_ = BaseOf(path);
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
    if (!tmp_.empty() && dir_ >= 0) ::unlinkat(dir_, tmp_.c_str(), 0);
    tmp_.clear();
}

}  // namespace zd
