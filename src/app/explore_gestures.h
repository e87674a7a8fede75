#pragma once
// The gestures of a random child, each one step of the explorer: touches in design pixels as the
// input script writes them, with the frames they take.
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/explore_map.h"

namespace zd {

struct ExploreStep {
    std::string what;         // for the log and the script: "tap Play (PushPanel(SelectionScene))"
    std::vector<Json> lines;  // input script lines, "frame" counted from the step's start
    int frames = 1;           // the step's length, its settling time included
};

struct GestureChoices {
    bool clockJumps = false;  // the clock may jump while the game is away
    /// Whether a call ("Method(arg)") has run already: controls with calls not yet run are
    /// picked more often, as a child goes for what she has not tried.
    std::function<bool(const std::string&)> called;
    /// Whether an entry (by path) was on the screen at the step before: what has just appeared is
    /// what a child goes for (a tool put in her hand, a card that opened).
    std::function<bool(const std::string&)> seenBefore;
};

/// One step chosen by `rng` from what the map shows. Most steps tap a control; the others tap
/// anywhere, drag, carry a control onto the hand or nail and rub it there, swipe, hold, touch with
/// many fingers, double-tap, press back, wait, or leave the game for a while (only when
/// `choices.clockJumps`).
ExploreStep ChooseStep(const ExploreMap& map, std::mt19937& rng, const GestureChoices& choices);

}  // namespace zd
