#pragma once
// Keeps the round in progress on disk. Each save is a new file, written off the main thread through a
// safe file (a temporary name, synced, renamed into place); only once it is complete does the settings
// store's "roundInProgress" entry name it. The file named before is kept until the next save is named,
// so a kill at any moment leaves the last save or the one before it, never a part of either.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/core/round_save.h"

namespace zd {

class RoundStore {
  public:
    /// The settings key naming the current save's file.
    static constexpr const char* kKey = "roundInProgress";

    /// Saves go into `folder` (made when missing). An empty folder keeps nothing.
    explicit RoundStore(std::string folder);
    ~RoundStore();
    RoundStore(const RoundStore&) = delete;
    RoundStore& operator=(const RoundStore&) = delete;

    /// Hands a round to the writer and returns at once. While one is being written, a newer one
    /// replaces any that is still waiting.
    void Submit(std::shared_ptr<const RoundSnapshot> round);
    /// On the main thread, once a frame: names the finished file in the settings store and removes
    /// the files of this run that are no longer needed.
    void Poll();
    /// Waits for the writer to finish what it has, then Poll (quitting).
    void Flush();

    /// The saved round, when there is a readable one. A damaged or partial one is refused whole with
    /// one log line and forgotten.
    std::optional<RoundSnapshot> Load();
    /// Forgets the saved round (its file stays until this run writes again).
    void Forget();

    /// Whether the settings store names a save (not read or checked).
    static bool HasSave();

  private:
    void Work();
    void TidyOldFiles();

    std::string folder_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::shared_ptr<const RoundSnapshot> waiting_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> written_;  // finished files not yet named (worker -> main)
    std::vector<std::string> mine_;     // files this run named, oldest first (main thread)
    std::vector<std::string> doomed_;   // files to remove (main -> worker)
    unsigned serial_ = 0;               // worker only
};

}  // namespace zd
