#pragma once
// Sound clips turned into the mixer's format on a worker thread, in the order they were asked
// for, so loading the scene does not wait for every clip's conversion. A clip needed before the
// worker reached it is converted on the caller's thread at once.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace zd {

class SdlClipDecoder {
  public:
    SdlClipDecoder();
    /// Waits for the clip being converted, then frees every clip.
    ~SdlClipDecoder();
    SdlClipDecoder(const SdlClipDecoder&) = delete;
    SdlClipDecoder& operator=(const SdlClipDecoder&) = delete;

    /// Queues the file; returns its index.
    size_t Add(const std::string& path);
    /// True once the clip is converted (or its conversion failed, which was logged).
    bool Ready(size_t clip) const;
    /// The converted clip, converting it here if the worker has not begun it, waiting if it has;
    /// null when it could not be read.
    Mix_Chunk* Get(size_t clip);

  private:
    enum class State { Queued, Converting, Done };
    struct Clip {
        std::string path;
        State state = State::Queued;
        Mix_Chunk* chunk = nullptr;
    };
    static Mix_Chunk* Convert(const std::string& path);
    /// Converts a queued clip with the lock let go meanwhile (held by `lock` before and after).
    void ConvertUnlocked(Clip& c, std::unique_lock<std::mutex>& lock);
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<Clip>> clips_;
    size_t nextQueued_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace zd
