#include "game/core/round_store.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/settings.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"

namespace zd {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxRoundBytes = 256u << 20;
constexpr const char* kPrefix = "round-";
constexpr const char* kSuffix = ".zds";
constexpr auto kTidyAge = std::chrono::minutes(2);

// A name this store could have written: nothing in it can leave the folder.
bool IsRoundFileName(const std::string& name) {
    if (name.size() < 11 || name.rfind(kPrefix, 0) != 0 || !name.ends_with(kSuffix)) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

// Where the worker records a failed write for the main thread to log (the log is the main thread's).
constexpr const char* kFailedMark = "!";

}  // namespace

RoundStore::RoundStore(std::string folder) : folder_(std::move(folder)) {
    // Without a data folder the game has already said that nothing will be kept.
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::Warning("The round in progress cannot be kept: cannot make '" + folder_ + "': " + ec.message());
        folder_.clear();
        return;
    }
    TidyOldFiles();
    worker_ = std::thread([this] { Work(); });
}

void RoundStore::TidyOldFiles() {
    // Saves left by runs that were killed. Only files no one names and no one has written lately:
    // another game on the same store may be about to name the one it has just written.
    const std::string named = Settings::GetString(kKey);
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
        const std::string name = e.path().filename().string();
        if (name == named || !IsRoundFileName(name) || !e.is_regular_file(ec)) continue;
        const auto written = e.last_write_time(ec);
        if (!ec && now - written > kTidyAge) fs::remove(e.path(), ec);
    }
}

RoundStore::~RoundStore() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

bool RoundStore::HasSave() {
    return !Settings::GetString(kKey).empty();
}

void RoundStore::Submit(std::shared_ptr<const RoundSnapshot> round) {
    if (!worker_.joinable() || !round) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = std::move(round);
    }
    wake_.notify_one();
}

void RoundStore::Work() {
    const std::string stamp = std::to_string(getpid()) + "-" +
                              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || waiting_ || !doomed_.empty(); });
        if (!doomed_.empty()) {
            // Removing a file of megabytes can take the file system a while: never on the main thread.
            std::vector<std::string> doomed;
            doomed.swap(doomed_);
            busy_ = true;
            lock.unlock();
            for (const std::string& name : doomed) {
                std::error_code ec;
                fs::remove(folder_ + "/" + name, ec);
            }
            lock.lock();
            busy_ = false;
            idle_.notify_all();
            continue;
        }
        if (!waiting_) return;  // stopping with nothing left to write
        std::shared_ptr<const RoundSnapshot> round = std::move(waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();

        const std::string name = kPrefix + stamp + "-" + std::to_string(++serial_) + kSuffix;
        const std::vector<uint8_t> bytes = EncodeRound(*round);
        SafeFile file;
        std::string error;
        const bool ok = file.Open(folder_ + "/" + name, &error) &&
                        file.Write(bytes.data(), bytes.size(), &error) && file.Commit(&error);

        lock.lock();
        written_.push_back(ok ? name : kFailedMark + error);
        busy_ = false;
        idle_.notify_all();
    }
}

void RoundStore::Poll() {
    std::vector<std::string> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(written_);
    }
    for (const std::string& name : done) {
        if (name.rfind(kFailedMark, 0) == 0) {
            Log::Warning("The round in progress was not saved: " + name.substr(1));
            continue;
        }
        Settings::SetString(kKey, name);
        mine_.push_back(name);
    }
    if (done.empty()) return;
    // Keep what the store names now and what it named before; a kill before the store's commit
    // still finds the earlier file.
    std::vector<std::string> doomed;
    while (mine_.size() > 2) {
        doomed.push_back(mine_.front());
        mine_.erase(mine_.begin());
    }
    if (doomed.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        doomed_.insert(doomed_.end(), doomed.begin(), doomed.end());
    }
    wake_.notify_one();
}

void RoundStore::Flush() {
    if (worker_.joinable()) {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !busy_ && !waiting_; });
    }
    Poll();
    if (worker_.joinable()) {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return !busy_ && doomed_.empty(); });
    }
}

std::optional<RoundSnapshot> RoundStore::Load() {
    const std::string name = Settings::GetString(kKey);
    if (name.empty()) return std::nullopt;
    auto refuse = [this, &name](const std::string& why) -> std::optional<RoundSnapshot> {
        Log::Warning("The saved round '" + name + "' is refused (" + why + "); the game starts afresh");
        Forget();
        return std::nullopt;
    };
    if (!IsRoundFileName(name)) return refuse("not a name the game writes");
    if (folder_.empty()) return refuse("there is no data folder");
    std::string bytes, error;
    if (!ReadRegularFile(folder_ + "/" + name, kMaxRoundBytes, bytes, &error)) return refuse(error);
    RoundSnapshot round;
    std::string why;
    if (!DecodeRound(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &round, &why))
        return refuse(why);
    return round;
}

void RoundStore::Forget() {
    Settings::DeleteKey(kKey);
}

}  // namespace zd
