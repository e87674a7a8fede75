#pragma once
// The photo gallery on the desktop: PNG files in an album folder under the user's pictures folder.
// A save is queued from the main loop and encoded and written on a worker thread, so no frame waits
// for it; the main loop asks for the outcome with Poll. The file is written under a random
// temporary name in the album folder and renamed when complete (SafeFile), so a failed or
// interrupted save never leaves half a picture; a name already taken gets " (2)" and on, so an
// existing picture is never replaced.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/image.h"

namespace zd {

struct GallerySaveResult {
    bool ok = false;
    std::string path;   // the file written (when ok)
    std::string error;  // why it failed (when not ok)
};

class Gallery {
  public:
    /// `picturesDir` holds the album folders. `nextNumber` gives each picture its running number
    /// (the caller keeps it across runs); called on the thread that calls Save.
    Gallery(std::string picturesDir, std::function<int()> nextNumber);
    /// Finishes the saves already queued.
    ~Gallery();
    Gallery(const Gallery&) = delete;
    Gallery& operator=(const Gallery&) = delete;

    const std::string& picturesDir() const { return picturesDir_; }

    /// Queues `image` as <picturesDir>/<album>/<baseName>_<number>.png and returns its ticket.
    /// Names with a path separator, or that are "." or "..", fail (reported through Poll).
    uint64_t Save(Image image, const std::string& baseName, const std::string& album);
    /// True once the save of `ticket` is done, with its outcome in *result; a successful save then
    /// runs the screenshot-saved listeners on the calling thread. False while it is still under way.
    /// An unknown ticket (or one already reported) reads as done and failed.
    bool Poll(uint64_t ticket, GallerySaveResult* result);
    /// Blocks until every queued save is done (tests and quitting).
    void WaitIdle();
    /// Repeatable runs: Poll waits for the save it asks about instead of answering "not yet", so a
    /// save completes in the same frame of every run, however fast the machine writes.
    void SetWaitInPoll(bool wait) { waitInPoll_ = wait; }

    /// Listeners of "a screen picture was saved"; returns a token for RemoveListener.
    int AddScreenshotSavedListener(std::function<void()> listener);
    void RemoveListener(int token);

  private:
    struct Job {
        uint64_t ticket;
        Image image;
        std::string folder;
        std::string fileName;
        std::string error;  // set when the names were refused
    };
    void Run();
    GallerySaveResult Write(const Job& job) const;

    std::string picturesDir_;
    std::function<int()> nextNumber_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::map<uint64_t, GallerySaveResult> done_;
    std::set<uint64_t> pending_;
    int busy_ = 0;
    bool stopping_ = false;
    bool waitInPoll_ = false;
    uint64_t nextTicket_ = 1;
    std::thread worker_;
    std::vector<std::pair<int, std::function<void()>>> screenshotSaved_;
    int nextToken_ = 1;
};

/// The user's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of the user-dirs
/// file ($XDG_CONFIG_HOME/user-dirs.dirs or ~/.config/user-dirs.dirs), else ~/Pictures; "" when
/// there is no home folder either.
std::string DefaultPicturesDir();

/// The photo running number after `last`: last + 1, or 1 again after int's largest (or from a
/// negative, damaged value), with a warning.
int NextPhotoNumber(int last);

}  // namespace zd
