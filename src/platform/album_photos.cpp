/*
 * Lists an album folder through one open descriptor: each entry is checked for type and name, then
 * becomes a photo or a line in the skipped list. Hidden entries are passed over silently. A folder
 * that cannot be opened sets the problem text and returns empty lists.
 */
#include "platform/album_photos.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace zd {
namespace {

// The running number the gallery puts after the last '_' ("..._12.png", "..._12 (2).png").
int RunningNumber(const std::string& name) {
    const size_t us = name.rfind('_');
    if (us == std::string::npos) return 0;
    int n = 0;
    for (size_t i = us + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        // Stops before the number can overflow: n is at most 100000000 when multiplied, so the
        // largest result is 1000000009, which fits a 32-bit int.
        if (n > 100000000) return n;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

AlbumListing ListAlbumPhotos(const std::string& folder, const std::string& album) {
    AlbumListing out;
    // O_NOFOLLOW: the album folder itself may not be a link (dangling or pointing elsewhere).
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        out.problem = folder + ": " +
                      (e == ENOTDIR  ? std::string("not a folder")
                       : e == ELOOP  ? std::string("a link, not a folder")
                       : e == ENOENT ? std::string("no such folder")
                                     : std::string(std::strerror(e)));
        return out;
    }
    // On success the stream owns fd and closedir closes it; on failure fd must still be closed
    // here, after errno has been read.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        out.problem = folder + ": " + std::strerror(errno);
        ::close(fd);
        return out;
    }
    const std::string prefix = album + " ";
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || name[0] == '.') continue;  // hidden files: temporaries, caches
        struct stat st {};
        // Looks the name up relative to the open folder, so replacing the path meanwhile changes
        // nothing. A link is described as itself and fails the regular-file test below.
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            out.skipped.push_back(folder + "/" + name + ": " + std::strerror(errno));
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            out.skipped.push_back(folder + "/" + name + ": not a regular file");
            continue;
        }
        // The length test comes before the subtraction, which would wrap around for names under
        // four characters.
        if (name.rfind(prefix, 0) != 0 || name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) {
            out.skipped.push_back(folder + "/" + name + ": not a photo of this game");
            continue;
        }
        AlbumPhoto p;
        p.path = folder + "/" + name;
        p.name = name;
        p.number = RunningNumber(name);
        p.size = static_cast<uint64_t>(st.st_size);
        p.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        out.photos.push_back(std::move(p));
    }
    ::closedir(dir);
    std::sort(out.photos.begin(), out.photos.end(), [](const AlbumPhoto& a, const AlbumPhoto& b) {
        // The greater-than puts the highest first. The name settles remaining ties, so the order
        // does not depend on readdir.
        return std::tie(a.number, a.modified, a.name) > std::tie(b.number, b.modified, b.name);
    });
    std::sort(out.skipped.begin(), out.skipped.end());
    return out;
}

}  // namespace zd
