#pragma once
// The events of a replay grouped by frame, so each frame finds its own events without looking at
// the others: a replay of ten fingers over thousands of frames would otherwise spend its time
// scanning the events list rather than painting.
#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

#include "replay_events.h"

namespace zd::replay {

class FrameIndex {
  public:
    /// Orders the events by frame; events of one frame keep the order of their lines.
    explicit FrameIndex(const std::vector<Event>& events) : events_(events), order_(events.size()) {
        std::iota(order_.begin(), order_.end(), size_t{0});
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return events[a].frame < events[b].frame; });
    }

    /// The last frame that has an event (0 when there is none).
    int LastFrame() const { return order_.empty() ? 0 : events_[order_.back()].frame; }

    /// Calls fn(event) for each event of `frame`, in line order. Frames must be asked for in
    /// increasing order; each event is looked at once over the whole replay.
    template <class Fn>
    void ForFrame(int frame, Fn&& fn) {
        while (next_ < order_.size() && events_[order_[next_]].frame < frame) ++next_;
        for (; next_ < order_.size() && events_[order_[next_]].frame == frame; ++next_)
            fn(events_[order_[next_]]);
    }

  private:
    const std::vector<Event>& events_;
    std::vector<size_t> order_;
    size_t next_ = 0;
};

}  // namespace zd::replay
