/*
 * Appends each step to a text file and rebuilds the list of steps on demand. Only the frame counts
 * stay in memory, and Load pairs the nth "# " line with the nth count, so both must grow in the
 * same order.
 */
#include "app/explore_record.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace zd {

// path_ is declared before out_, so it already holds the moved string when out_ opens it.
PlayRecord::PlayRecord(std::string path) : path_(std::move(path)), out_(path_, std::ios::trunc) {
    if (!out_)
        Log::Warning("Explore: the play cannot be recorded at " + path_ + "; a failure will not replay");
}

PlayRecord::~PlayRecord() {
    out_.close();
    std::remove(path_.c_str());
}

void PlayRecord::Add(const ExploreStep& step) {
    // A comment line opens each step; its lines follow, frames counted from the step's start.
    out_ << "# " << Log::Escape(step.what) << "\n";
    for (const Json& line : step.lines) out_ << line.dump() << "\n";
    frames_.push_back(step.frames);
}

std::vector<ExploreStep> PlayRecord::Load() {
    // Load reads through a second stream, which sees only what has left this one's buffer.
    out_.flush();
    std::vector<ExploreStep> steps;
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# ", 0) == 0) {
            // Stops before frames_ would be indexed past its end.
            if (steps.size() == frames_.size()) break;
            steps.push_back({line.substr(2), {}, frames_[steps.size()]});
        } else if (!steps.empty()) {
            // Parses without exceptions; a line that is not whole JSON is left out of its step.
            Json j = Json::parse(line, nullptr, false);
            if (!j.is_discarded()) steps.back().lines.push_back(std::move(j));
        }
    }
    if (steps.size() != frames_.size())
        Log::Warning("Explore: the play record holds " + std::to_string(steps.size()) + " of " +
                     std::to_string(frames_.size()) + " steps");
    return steps;
}

}  // namespace zd
