#pragma once
// The steps of an explored play, written to a file as they are played and read back only when a
// failure is replayed: an hour of play is thousands of steps, and holding every touch in memory
// would be a growth the memory check measures in the explorer rather than in the game.
#include <fstream>
#include <string>
#include <vector>

#include "app/explore_gestures.h"

namespace zd {

class PlayRecord {
  public:
    /// Starts an empty record at `path` (the file is removed with the record).
    explicit PlayRecord(std::string path);
    ~PlayRecord();
    PlayRecord(const PlayRecord&) = delete;
    PlayRecord& operator=(const PlayRecord&) = delete;

    void Add(const ExploreStep& step);
    size_t size() const { return frames_.size(); }
    /// Every step as it was played.
    std::vector<ExploreStep> Load();

  private:
    std::string path_;
    std::ofstream out_;
    std::vector<int> frames_;  // each step's length
};

}  // namespace zd
