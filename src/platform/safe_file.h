#pragma once
// Files the game writes (log, screenshots, photos) without ever writing through a planted link.
// Bytes go to a new temporary file with a random name in the target's folder, created with
// O_CREAT | O_EXCL | O_NOFOLLOW and mode 0644, so nothing that already sits at that name is opened.
// The temporary file then replaces the target by rename, and only when the target is a regular
// file or absent: a symlink, a device, a folder or a FIFO at the path is refused and left as it is.
// Everything happens relative to the folder opened once at the start, so a folder swapped for a
// link while the bytes are written neither redirects the file nor strands the temporary file.
#include <cstddef>
#include <string>

namespace zd {

struct SafeFileOptions {
    /// The file is only ever added: a file that appears at the name while the bytes are written is
    /// kept, and the commit fails with nameTaken() (then Retarget and commit again).
    bool neverReplace = false;
    /// The folder itself may not be a symbolic link (an album a link could send elsewhere).
    bool folderNotALink = false;
};

class SafeFile {
  public:
    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    /// Removes the temporary file unless it was committed.
    ~SafeFile();

    /// Refuses a path whose current entry is not a regular file, then creates the temporary file.
    /// False (with *error) when either fails; nothing is created then.
    bool Open(const std::string& path, std::string* error, SafeFileOptions options = {});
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
    /// After a commit refused because the name was taken (neverReplace): the temporary file is
    /// still there, and Retarget gives it another name in the same folder.
    bool nameTaken() const { return nameTaken_; }
    void Retarget(const std::string& path);

  private:
    bool Publish(bool keepOpen, std::string* error);

    bool Link(std::string* error);

    std::string path_;
    std::string base_;  // the target's name inside the folder
    std::string tmp_;   // the temporary file's name inside the folder
    int fd_ = -1;
    int dir_ = -1;
    SafeFileOptions options_;
    bool published_ = false;
    bool nameTaken_ = false;
};

/// True when nothing is at `path`, or a regular file (the path's own entry: a link is not followed).
/// Otherwise false with *why naming what is there.
bool IsReplaceable(const std::string& path, std::string* why);

}  // namespace zd
