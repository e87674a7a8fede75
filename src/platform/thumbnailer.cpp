/*
 * Turns photos on disk into RGBA images on a pool of worker threads, either at full size or shrunk
 * to a fixed box, with shrunk copies kept as PNG files in a cache folder. A request queues a job
 * and returns a ticket; a worker takes the job, builds the image with no lock held, and appends a
 * result carrying that ticket, which the caller collects later. One mutex guards the queue, the
 * finished results, the busy count and the stop flag. One condition variable wakes workers, the
 * other wakes callers waiting for idleness.
 */
#include "platform/thumbnailer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace zd {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The size a PNG says it is, read from its first chunk without decoding; false when the file does
// not start as a PNG does.
bool PngSize(const std::string& path, uint32_t* w, uint32_t* h, std::string* why) {
    // O_NONBLOCK keeps the open from hanging on a FIFO with no writer, and O_NOFOLLOW refuses a
    // path whose last part is a symlink.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *why = "cannot be opened";
        return false;
    }
    // Signature (8 bytes), chunk length (4), chunk type (4), then width and height (4 each) make
    // 24.
    uint8_t head[24];
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n != static_cast<ssize_t>(sizeof head) || !std::equal(kPngSignature, kPngSignature + 8, head) ||
        !std::equal(head + 12, head + 16, reinterpret_cast<const uint8_t*>("IHDR"))) {
        *why = "not a PNG";
        return false;
    }
    auto be = [](const uint8_t* p) {
        // PNG stores integers high byte first, so 00 00 01 00 reads as 256.
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    };
    *w = be(head + 16);
    *h = be(head + 20);
    return true;
}

}  // namespace

// Box filter that keeps the aspect ratio and never enlarges. A 400 x 200 image in a 100 x 100 box
// gets scale min(0.25, 0.5), so it becomes 100 x 50 and each output pixel averages 4 x 4 source
// pixels.
Image ShrinkToFit(const Image& in, int w, int h) {
    if (in.empty() || (in.width <= w && in.height <= h)) return in;
    const double scale = std::min(static_cast<double>(w) / in.width, static_cast<double>(h) / in.height);
    Image out;
    // A very thin image would otherwise round down to a zero side: 1000 x 2 at scale 0.1 gives
    // height 0, raised to 1.
    out.width = std::max(1, static_cast<int>(in.width * scale));
    out.height = std::max(1, static_cast<int>(in.height * scale));
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Neighbouring bands share a boundary, so no source row is skipped: 5 rows into 2 gives
        // 0-2 and 2-5. The max keeps at least one row, and so a nonzero divisor below.
        const int y0 = y * in.height / out.height, y1 = std::max(y0 + 1, (y + 1) * in.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * in.width / out.width, x1 = std::max(x0 + 1, (x + 1) * in.width / out.width);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = in.rgba.data() + (static_cast<size_t>(sy) * in.width + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            uint8_t* o = out.rgba.data() + (static_cast<size_t>(y) * out.width + x) * 4;
            // Adding half the count rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
            for (int c = 0; c < 4; ++c) o[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

Thumbnailer::Thumbnailer(std::string cacheFolder, int width, int height, int threads)
    : cache_(std::move(cacheFolder)), width_(width), height_(height) {
    if (!cache_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cache_, ec);
        // An empty folder name turns caching off, so thumbnails are still made, just not stored.
        if (ec) cache_.clear();
    }
    // Workers start last because they read the cache folder without the lock.
    for (int k = 0; k < std::max(1, threads); ++k) workers_.emplace_back([this] { Work(); });
}

// Waiting jobs are dropped, but a job already running finishes before its thread can be joined.
Thumbnailer::~Thumbnailer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

uint64_t Thumbnailer::Request(const AlbumPhoto& photo, bool full) {
    uint64_t ticket;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ticket = next_++;
        queue_.push_back({ticket, photo, full});
    }
    wake_.notify_one();
    return ticket;
}

// Dropped tickets never get a result; jobs a worker has already taken still deliver theirs.
void Thumbnailer::CancelWaiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    idle_.notify_all();
}

// Results come in order of completion, which with several workers can differ from ticket order.
std::vector<Thumbnailer::Result> Thumbnailer::TakeDone() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> out;
    out.swap(done_);
    return out;
}

void Thumbnailer::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

// The box size is part of the file name, so thumbnails of different sizes can share a folder, and
// a changed size or time leads to a new file.
std::string Thumbnailer::CacheFileOf(const AlbumPhoto& photo) const {
    if (cache_.empty()) return {};
    // FNV-1a over what makes the photo this photo: its name, size and time.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
    };
    mix(photo.name.data(), photo.name.size());
    mix(&photo.size, sizeof photo.size);
    mix(&photo.modified, sizeof photo.modified);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return cache_ + "/" + hex + "-" + std::to_string(width_) + "x" + std::to_string(height_) + ".png";
}

void Thumbnailer::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Counted before unlocking, so WaitIdle cannot see an empty queue and zero busy workers
        // while this job is still running.
        ++busy_;
        lock.unlock();
        Result r = Make(job);
        lock.lock();
        --busy_;
        // Stored under the same lock as the decrement, so once WaitIdle returns the result is
        // there for TakeDone.
        done_.push_back(std::move(r));
        idle_.notify_all();
    }
}

Thumbnailer::Result Thumbnailer::Make(const Job& job) const {
    Result r;
    r.ticket = job.ticket;
    // Full-size requests leave this empty, which skips both the cache lookup and the write at the
    // end.
    const std::string cached = job.full ? std::string() : CacheFileOf(job.photo);
    if (!cached.empty() && ReadPng(cached, r.image)) {
        r.ok = true;
        return r;
    }
    uint32_t w = 0, h = 0;
    if (!PngSize(job.photo.path, &w, &h, &r.error)) return r;
    // Checked from the header alone, before ReadPng has to decode the whole picture.
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        r.error = "too big to show (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return r;
    }
    Image photo;
    if (!ReadPng(job.photo.path, photo, &r.error)) return r;
    if (job.full) {
        r.image = std::move(photo);
        r.ok = true;
        return r;
    }
    r.image = ShrinkToFit(photo, width_, height_);
    r.ok = true;
    // A cache that cannot be written only costs time next visit.
    if (!cached.empty()) WritePng(cached, r.image);
    return r;
}

}  // namespace zd
