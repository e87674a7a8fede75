#pragma once
// Makes the album's pictures off the main thread: small thumbnails, kept as PNG files in a cache
// folder (named by the photo's name, size and time, so a changed photo gets a new one), and the
// whole photo for the big view. A file that is not a PNG, is damaged, or is huge (either side over
// kMaxSide) fails with a reason; nothing is decoded whole before its size is known.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/album_photos.h"
#include "platform/image.h"

namespace zd {

class Thumbnailer {
  public:
    static constexpr int kMaxSide = 4096;

    struct Result {
        uint64_t ticket = 0;
        bool ok = false;
        Image image;  // top row first
        std::string error;
    };

    /// Thumbnails fit in `width` x `height` and are cached in `cacheFolder` (made when missing; an
    /// empty folder caches nothing). `threads` workers.
    Thumbnailer(std::string cacheFolder, int width, int height, int threads = 2);
    ~Thumbnailer();
    Thumbnailer(const Thumbnailer&) = delete;
    Thumbnailer& operator=(const Thumbnailer&) = delete;

    /// Queues a thumbnail (or, with `full`, the whole photo); returns its ticket.
    uint64_t Request(const AlbumPhoto& photo, bool full);
    /// Drops every request not yet started (the page was turned).
    void CancelWaiting();
    /// The requests finished since the last call, in any order.
    std::vector<Result> TakeDone();
    /// Blocks until nothing is waiting or being made.
    void WaitIdle();
    /// The cache file of a photo's thumbnail (removed with the photo).
    std::string CacheFileOf(const AlbumPhoto& photo) const;

  private:
    struct Job {
        uint64_t ticket;
        AlbumPhoto photo;
        bool full;
    };
    void Work();
    Result Make(const Job& job) const;

    std::string cache_;
    int width_, height_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> queue_;
    std::vector<Result> done_;
    int busy_ = 0;
    bool stop_ = false;
    uint64_t next_ = 1;
    std::vector<std::thread> workers_;
};

/// `image` scaled down (each output pixel the mean of the pixels it covers) to fit in `w` x `h`,
/// keeping its shape; an image already small enough is returned as it is.
Image ShrinkToFit(const Image& image, int w, int h);

}  // namespace zd
