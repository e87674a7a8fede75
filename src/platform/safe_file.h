#pragma once
// Files the game writes (log, screenshots, photos) without ever writing through a planted link.
// Bytes go to a new temporary file with a random name in the target's folder, created with
// O_CREAT | O_EXCL | O_NOFOLLOW and mode 0644, so nothing that already sits at that name is opened.
// The temporary file then replaces the target by rename, and only when the target is a regular
// file or absent: a symlink, a device, a folder or a FIFO at the path is refused and left as it is.
#include <cstddef>
#include <string>

namespace zd {

class SafeFile {
  public:
    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    /// Removes the temporary file unless it was committed.
    ~SafeFile();

    /// Refuses a path whose current entry is not a regular file, then creates the temporary file.
    /// False (with *error) when either fails; nothing is created then.
    bool Open(const std::string& path, std::string* error);
    /// The temporary file's descriptor (-1 before Open or after Commit/Abandon).
    int fd() const { return fd_; }
    /// Writes all bytes; false (with *error) on a short write (a full disk, say).
    bool Write(const void* data, size_t size, std::string* error);
    /// Syncs and closes the temporary file and renames it over the target. False (with *error and
    /// the temporary file removed) when syncing fails or the target is no longer a regular file.
    bool Commit(std::string* error);
    /// Like Commit, but keeps the descriptor open for more writes (a log that grows as the game
    /// runs). The file is in place at once; later writes go straight to it.
    bool CommitAndKeepOpen(std::string* error);
    /// Closes and removes the temporary file.
    void Abandon();

  private:
    bool Publish(bool keepOpen, std::string* error);

    std::string path_;
    std::string tmp_;
    int fd_ = -1;
    bool published_ = false;
};

/// True when nothing is at `path`, or a regular file (the path's own entry: a link is not followed).
/// Otherwise false with *why naming what is there.
bool IsReplaceable(const std::string& path, std::string* why);

}  // namespace zd
