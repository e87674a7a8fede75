#include "platform/gallery.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/log.h"
#include "platform/safe_file.h"

namespace zd {
namespace fs = std::filesystem;
namespace {

// A name becomes one path component: it may not climb out of its folder or into another.
bool SafeComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The first name in the album that nothing holds yet: "<stem>.png", then "<stem> (2).png" and on,
// so a picture already there is never replaced.
std::string FreeName(const std::string& folder, const std::string& stem) {
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = folder + "/" + stem + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".png";
        struct stat st;
        // lstat does not follow links, so a dangling link still counts as a taken name. Only
        // ENOENT proves a name free; after another error the loop goes on, and when no name up to
        // " (999)" is free the result is empty.
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
    }
    return {};
}

}  // namespace

int NextPhotoNumber(int last) {
    // Names stay unique without the number (a taken name gets " (2)"), so after the last whole
    // number, or from a damaged value, counting starts again at 1.
    if (last >= 0 && last < std::numeric_limits<int>::max()) return last + 1;
    Log::Warning("Photos: the running number " + std::to_string(last) + " starts again at 1");
    return 1;
}

Gallery::Gallery(std::string picturesDir, std::function<int()> nextNumber)
    : picturesDir_(std::move(picturesDir)), nextNumber_(std::move(nextNumber)) {}

Gallery::~Gallery() {
    {
        // Set under the lock, so Run cannot miss it between testing its condition and going to
        // sleep. The join must finish before the members the thread uses are destroyed.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

uint64_t Gallery::Save(Image image, const std::string& baseName, const std::string& album) {
    Job job;
    job.image = std::move(image);
    // Taken before the lock, so the callback does not run with the mutex held. A refused name
    // still uses up its number.
    const int number = nextNumber_ ? nextNumber_() : 0;
    job.fileName = baseName + "_" + std::to_string(number);
    job.folder = picturesDir_ + "/" + album;
    // A refused job is queued like the others, so its failure reaches the caller through the same
    // ticket.
    if (picturesDir_.empty())
        job.error = "no pictures folder";
    else if (!SafeComponent(album) || !SafeComponent(job.fileName))
        job.error = "refused album or file name '" + album + "/" + job.fileName + "'";
    std::lock_guard lock(mutex_);
    job.ticket = nextTicket_++;
    const uint64_t ticket = job.ticket;
    queue_.push_back(std::move(job));
    pending_.insert(ticket);
    ++busy_;
    // The thread starts with the first save; Run then waits for the mutex held here until Save
    // returns.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_one();
    return ticket;
}

void Gallery::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        // Encoding and disk work run unlocked, so Save and Poll do not wait for them.
        GallerySaveResult result = Write(job);
        job.image = Image{};
        lock.lock();
        // The result is stored and the ticket leaves pending_ under one lock, so Poll cannot take
        // a finishing save for an unknown ticket.
        done_[job.ticket] = std::move(result);
        pending_.erase(job.ticket);
        --busy_;
        idle_.notify_all();
    }
}

GallerySaveResult Gallery::Write(const Job& job) const {
    GallerySaveResult r;
    if (!job.error.empty()) {
        r.error = job.error;
        return r;
    }
    std::vector<uint8_t> bytes;
    if (!EncodePng(job.image, bytes, &r.error)) return r;
    std::error_code ec;
    fs::create_directories(job.folder, ec);
    if (ec) {
        r.error = job.folder + ": " + ec.message();
        return r;
    }
    const std::string target = FreeName(job.folder, job.fileName);
    if (target.empty()) {
        r.error = job.folder + "/" + job.fileName + ".png: every name is taken";
        return r;
    }
    // Written under a random temporary name in the album and given its name when complete, only
    // if nothing holds the name by then: a file that appeared meanwhile is kept, and the picture
    // takes the next free name. The album itself is never followed when it is a link.
    SafeFile file;
    std::string name = target;
    if (!file.Open(name, &r.error, {.neverReplace = true, .folderNotALink = true}) ||
        !file.Write(bytes.data(), bytes.size(), &r.error))
        return r;
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (file.Commit(&r.error)) {
            r.ok = true;
            r.path = name;
            return r;
        }
        if (!file.nameTaken()) return r;
        name = FreeName(job.folder, job.fileName);
        if (name.empty()) break;
        file.Retarget(name);
    }
    file.Abandon();
    return r;
}

bool Gallery::Poll(uint64_t ticket, GallerySaveResult* result) {
    GallerySaveResult r;
    {
        std::unique_lock lock(mutex_);
        if (waitInPoll_) idle_.wait(lock, [&] { return !pending_.count(ticket); });
        auto it = done_.find(ticket);
        if (it == done_.end()) {
            if (pending_.count(ticket)) return false;
            r.error = "unknown or already reported gallery ticket";
            if (result) *result = r;
            return true;
        }
        r = std::move(it->second);
        done_.erase(it);
    }
    if (r.ok)
        for (const auto& [token, fn] : std::vector(screenshotSaved_)) fn();
    if (result) *result = std::move(r);
    return true;
}

void Gallery::WaitIdle() {
    std::unique_lock lock(mutex_);
    // busy_ counts the queued jobs and the one being written, so an empty queue alone does not end
    // the wait. The results stay in done_ for Poll.
    idle_.wait(lock, [this] { return busy_ == 0; });
}

int Gallery::AddScreenshotSavedListener(std::function<void()> listener) {
    screenshotSaved_.emplace_back(nextToken_, std::move(listener));
    return nextToken_++;
}

void Gallery::RemoveListener(int token) {
    std::erase_if(screenshotSaved_, [token](const auto& p) { return p.first == token; });
}

std::string DefaultPicturesDir() {
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    const std::string homeDir = home && *home ? home : "";
    std::string config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c)
        config = c;
    else if (!homeDir.empty())
        config = homeDir + "/.config";
    if (!config.empty()) {
        // Lines look like XDG_PICTURES_DIR="$HOME/Pictures".
        std::ifstream in(config + "/user-dirs.dirs");
        for (std::string line; std::getline(in, line);) {
            const std::string key = "XDG_PICTURES_DIR=\"";
            // The key takes in the opening quote, so the extra character demanded here keeps that
            // quote from passing for the closing one and the length below from wrapping.
            if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
            std::string value = line.substr(key.size(), line.size() - key.size() - 1);
            // With HOME=/home/u, "$HOME/Pictures" loses its first 5 characters and becomes
            // "/home/u/Pictures".
            if (value.rfind("$HOME", 0) == 0) {
                if (homeDir.empty()) continue;
                value = homeDir + value.substr(5);
            }
            if (!value.empty() && value[0] == '/') return value;
        }
    }
    return homeDir.empty() ? std::string() : homeDir + "/Pictures";
}

}  // namespace zd
