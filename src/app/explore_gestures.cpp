/*
 * Makes one random step of play from the screen map: a kind of gesture is drawn by weight, a
 * control is drawn by how new it is, and the two become JSON input lines with frames counted from
 * the step's start. Builder collects the lines and the step's length, and ChooseStep decides what
 * goes into them. The random draws all come from the caller's generator, so adding, dropping or
 * reordering a draw changes every step after it for the same seed. Within a gesture the order is
 * aim, touches, then settling frames.
 */
#include "app/explore_gestures.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zd {
namespace {

constexpr float kWidth = 1280, kHeight = 720;
constexpr int kFps = 60;

enum class Gesture {
    TapControl,
    TapAnywhere,
    DragShort,
    DragLong,
    DragOnto,
    Rub,
    Swipe,
    Hold,
    Fingers,
    DoubleTap,
    Back,
    Pause,
    Away
};

struct Point {
    float x, y;
};

// Weights out of their sum: a child mostly taps what she sees.
struct Weighted {
    Gesture gesture;
    int weight;
};
// These add up to 109, so with no adjustment a plain tap on a control comes a little under half
// the time.
constexpr Weighted kWeights[] = {
    {Gesture::TapControl, 52}, {Gesture::TapAnywhere, 8}, {Gesture::DragShort, 6}, {Gesture::DragLong, 5},
    {Gesture::DragOnto, 7},    {Gesture::Rub, 5},         {Gesture::Swipe, 4},     {Gesture::Hold, 5},
    {Gesture::Fingers, 4},     {Gesture::DoubleTap, 6},   {Gesture::Back, 3},      {Gesture::Pause, 2},
    {Gesture::Away, 2},
};

// Keeps a reference to the generator and a pointer to the aimed map entry, so both must outlive
// it.
class Builder {
  public:
    explicit Builder(std::mt19937& rng) : rng_(rng) {}

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Point Anywhere() { return {Uniform(0, kWidth - 1), Uniform(0, kHeight - 1)}; }
    static Point Centre(const MapEntry& e) { return {e.cx(), e.cy()}; }
    // Shifts each axis on its own by up to `r`, so the result lies in a square round `p`, cut off
    // at the screen's edges.
    Point Near(Point p, float r) {
        return {std::clamp(p.x + Uniform(-r, r), 0.0f, kWidth - 1),
                std::clamp(p.y + Uniform(-r, r), 0.0f, kHeight - 1)};
    }

    // Every finger's touch on one frame.
    void Touches(int frame, const std::vector<std::pair<int, Point>>& fingers, const char* phase) {
        Json touches = Json::array();
        for (const auto& [id, p] : fingers)
            touches.push_back({{"id", id}, {"phase", phase}, {"x", Round(p.x)}, {"y", Round(p.y)}});
        step_.lines.push_back({{"frame", frame}, {"touches", touches}});
        // Only the line whose index AimNext noted gets the aim. The pointer stays set afterwards,
        // but later lines have other indices; an entry without a path gives no aim.
        if (aim_ && aimAt_ == step_.lines.size() - 1 && !aim_->path.empty())
            step_.lines.back()["aim"] = {
                {"path", aim_->path}, {"x", Round(aim_->cx())}, {"y", Round(aim_->cy())}};
        // The length is one past the last frame used: a tap on frames 0 and 1 makes 2 frames.
        step_.frames = std::max(step_.frames, frame + 1);
    }
    void Tap(int frame, Point p, int finger = 0) {
        Touches(frame, {{finger, p}}, "began");
        Touches(frame + 1, {{finger, p}}, "ended");
    }
    // One finger from `a` to `b` over `frames` frames.
    void Drag(int frame, Point a, Point b, int frames) {
        // Takes `frames` + 1 lines. From x 0 to 100 over 4 frames, the finger goes down at 0,
        // moves through 25, 50 and 75, and lifts at 100 on frame 4.
        Touches(frame, {{0, a}}, "began");
        for (int k = 1; k < frames; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(frames);
            Touches(frame + k, {{0, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}}}, "moved");
        }
        Touches(frame + frames, {{0, b}}, "ended");
    }
    // The next touch line aims at `e`: a replay finds it where it is then.
    void AimNext(const MapEntry& e) { aimAt_ = step_.lines.size(), aim_ = &e; }
    // Adds to the length reached so far, so it belongs after the touches; called earlier, its
    // frames would be overlapped by them.
    void Settle(int frames) { step_.frames += frames; }
    ExploreStep& step() { return step_; }

  private:
    static double Round(float v) { return std::round(static_cast<double>(v) * 10) / 10; }
    std::mt19937& rng_;
    ExploreStep step_;
    const MapEntry* aim_ = nullptr;
    size_t aimAt_ = 0;
};

std::string Describe(const MapEntry& e) {
    std::string text = e.name;
    if (!e.calls.empty()) text += " (" + e.calls.front() + ")";
    return text;
}

Gesture Pick(std::mt19937& rng, bool clockJumps, bool nothingNewHere, bool newThingToCarry) {
    // A screen with nothing left to try sends her back more often, to try another way; a thing to
    // carry that has just appeared (a tool put out for her) is carried and rubbed more often.
    auto weight = [&](const Weighted& w) {
        // A weight of 0 takes the gesture out of the draw, as no `r` is below 0.
        if (!clockJumps && w.gesture == Gesture::Away) return 0;
        if (w.gesture == Gesture::Back && nothingNewHere) return w.weight * 6;
        if ((w.gesture == Gesture::Rub || w.gesture == Gesture::DragOnto) && newThingToCarry)
            return w.weight * 4;
        return w.weight;
    };
    int total = 0;
    for (const Weighted& w : kWeights) total += weight(w);
    // Walks the table, taking off each weight until `r` falls inside one. With the plain weights,
    // 55 passes the first 52, leaves 3, and 3 is below 8: a tap anywhere.
    int r = std::uniform_int_distribution<int>(0, total - 1)(rng);
    for (const Weighted& w : kWeights) {
        if (r < weight(w)) return w.gesture;
        r -= weight(w);
    }
    // Not reached by a draw, since `r` is below the total of the same weights; it gives the
    // function a return on every path.
    return Gesture::TapControl;
}

}  // namespace

ExploreStep ChooseStep(const ExploreMap& map, std::mt19937& rng, const GestureChoices& choices) {
    Builder b(rng);
    const std::vector<const MapEntry*> controls = map.Reachable();
    const std::vector<const MapEntry*> targets = map.DropTargets();
    // Compares addresses, so an entry counts as a target only when both lists point at the same
    // object.
    auto isTarget = [&](const MapEntry* e) {
        return std::find(targets.begin(), targets.end(), e) != targets.end();
    };
    // `carry`: something to take along rather than press: no call of its own, not a place to drop on.
    auto control = [&](bool carry) -> const MapEntry* {
        std::vector<const MapEntry*> from;
        for (const MapEntry* e : controls)
            if (!carry || (e->calls.empty() && !isTarget(e))) from.push_back(e);
        // With nothing to carry, any reachable control will do, so the result is null only when
        // the screen has none.
        if (from.empty()) from = controls;
        if (from.empty()) return nullptr;
        std::vector<int> weights;
        for (const MapEntry* e : from) {
            // An enabled control with a call not yet made weighs 8, and a path not seen before
            // multiplies by 4. A new button with an untried call thus gets 32 against 1 for a
            // familiar one. No weight is 0, so every candidate can still be drawn.
            int w = e->calls.empty() ? 2 : 1;
            if (e->enabled)
                for (const std::string& call : e->calls)
                    if (choices.called && !choices.called(call)) w = 8;
            if (choices.seenBefore && !choices.seenBefore(e->path)) w *= 4;
            weights.push_back(w);
        }
        std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
        return from[pick(rng)];
    };
    // Without a `called` test nothing can be judged, so this stays false and the back key keeps
    // its normal weight. With one, a screen without controls counts as having nothing new.
    bool nothingNew = choices.called != nullptr;
    for (const MapEntry* e : controls)
        for (const std::string& call : e->calls)
            if (e->enabled && choices.called && !choices.called(call)) nothingNew = false;
    bool newThingToCarry = false;
    for (const MapEntry* e : controls)
        if (e->calls.empty() && !isTarget(e) && choices.seenBefore && !choices.seenBefore(e->path))
            newThingToCarry = true;
    // The gesture is drawn before the control, because dragging onto a target and rubbing want
    // something to carry.
    Gesture g = Pick(rng, choices.clockJumps, nothingNew, newThingToCarry);
    const MapEntry* c = control(g == Gesture::DragOnto || g == Gesture::Rub);
    // These three use `c` without testing it, so they need this way out on a screen with no
    // controls; the others that use it test it themselves.
    if (!c && (g == Gesture::TapControl || g == Gesture::DragOnto || g == Gesture::Rub))
        g = Gesture::TapAnywhere;
    ExploreStep& s = b.step();
    switch (g) {
        case Gesture::TapControl:
            b.AimNext(*c);
            // Strays from the centre by at most a sixth of the shorter side, so the tap stays on
            // the control: 5 pixels for one of 60 by 30.
            b.Tap(0, b.Near(Builder::Centre(*c), std::min(c->w, c->h) / 6));
            b.Settle(b.Int(6, 40));
            s.what = "tap " + Describe(*c);
            break;
        case Gesture::TapAnywhere: {
            const Point p = b.Anywhere();
            b.Tap(0, p);
            b.Settle(b.Int(6, 30));
            s.what = "tap anywhere";
            break;
        }
        case Gesture::DragShort:
        case Gesture::DragLong: {
            const bool shortOne = g == Gesture::DragShort;
            // Half the drags start on a control, when there is one.
            const bool fromControl = c && b.Int(0, 1);
            const Point a = fromControl ? Builder::Centre(*c) : b.Anywhere();
            const Point to = shortOne ? b.Near(a, 60) : b.Anywhere();
            if (fromControl) b.AimNext(*c);
            b.Drag(0, a, to, shortOne ? b.Int(3, 12) : b.Int(15, 90));
            b.Settle(b.Int(6, 20));
            s.what = shortOne ? "short drag" : "long drag";
            break;
        }
        case Gesture::DragOnto: {
            // The empty list is handled first, as a range from 0 to -1 is not valid for the draw.
            const Point to =
                targets.empty()
                    ? b.Anywhere()
                    : Builder::Centre(
                          *targets[static_cast<size_t>(b.Int(0, static_cast<int>(targets.size()) - 1))]);
            b.AimNext(*c);
            b.Drag(0, Builder::Centre(*c), to, b.Int(10, 60));
            b.Settle(b.Int(6, 20));
            s.what = "drag " + Describe(*c) + (targets.empty() ? " anywhere" : " onto the hand or nail");
            break;
        }
        case Gesture::Rub: {
            // A tool carried onto the hand or nail and rubbed there for a while, as washing and
            // polishing want: the finger stays down, going back and forth round the target.
            const MapEntry* t =
                targets.empty()
                    ? nullptr
                    : targets[static_cast<size_t>(b.Int(0, static_cast<int>(targets.size()) - 1))];
            const Point to = t ? Builder::Centre(*t) : b.Anywhere();
            // A third of the target's shorter side but no less than 20: a target of 150 by 90
            // gives 30.
            const float r = t ? std::max(20.0f, std::min(t->w, t->h) / 3) : 60.0f;
            const int carry = b.Int(10, 30), rub = b.Int(2 * kFps, 7 * kFps);
            b.AimNext(*c);
            const Point from = Builder::Centre(*c);
            // Written out rather than done with Drag, which would lift the finger on arrival. With
            // a carry of 10 and a rub of 120, moves fill frames 1 to 129 and the finger lifts on
            // frame 130.
            b.Touches(0, {{0, from}}, "began");
            for (int k = 1; k < carry; ++k) {
                const float f = static_cast<float>(k) / static_cast<float>(carry);
                b.Touches(k, {{0, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}}}, "moved");
            }
            for (int k = 0; k < rub; ++k) {
                // A quarter radian a frame makes one swing sideways in about 25 frames. The
                // vertical swing runs 1.7 times as fast, so the path shifts from swing to swing
                // instead of retracing one oval.
                const float a = static_cast<float>(k) * 0.25f;
                const Point p{std::clamp(to.x + r * std::cos(a), 0.0f, kWidth - 1),
                              std::clamp(to.y + r * 0.6f * std::sin(a * 1.7f), 0.0f, kHeight - 1)};
                b.Touches(carry + k, {{0, p}}, "moved");
            }
            b.Touches(carry + rub, {{0, to}}, "ended");
            b.Settle(b.Int(6, 20));
            s.what = "rub " + Describe(*c) + (t ? " on " + t->name : std::string(" anywhere")) + " for " +
                     std::to_string(rub) + " frames";
            break;
        }
        case Gesture::Swipe: {
            // A quick stroke across or up and down, from a control or anywhere: lists and rows
            // of characters scroll by it.
            const bool fromControl = c && b.Int(0, 2);
            const Point a = fromControl ? Builder::Centre(*c) : b.Anywhere();
            // The sign picks the direction, and the end is clamped to the screen: 500 to the right
            // from x 1000 stops at 1279, a shorter stroke.
            const float length = b.Uniform(200, 700) * (b.Int(0, 1) ? 1.0f : -1.0f);
            const bool across = b.Int(0, 3) != 0;
            const Point to{std::clamp(a.x + (across ? length : 0), 0.0f, kWidth - 1),
                           std::clamp(a.y + (across ? 0 : length), 0.0f, kHeight - 1)};
            if (fromControl) b.AimNext(*c);
            b.Drag(0, a, to, b.Int(4, 12));
            b.Settle(b.Int(20, 60));
            s.what = std::string("swipe ") + (across ? "across" : "up or down") +
                     (fromControl ? " from " + Describe(*c) : std::string());
            break;
        }
        case Gesture::Hold: {
            const Point p = c && b.Int(0, 3) ? Builder::Centre(*c) : b.Anywhere();
            const int frames = b.Int(20, 5 * kFps);
            // Tells from the position whether the control was chosen. Exact comparison works
            // because the centre was copied unchanged.
            if (c && p.x == c->cx() && p.y == c->cy()) b.AimNext(*c);
            b.Touches(0, {{0, p}}, "began");
            // The held finger gets a line on every frame, not just when it goes down and lifts.
            for (int k = 1; k < frames; ++k) b.Touches(k, {{0, p}}, "stationary");
            b.Touches(frames, {{0, p}}, "ended");
            b.Settle(b.Int(6, 20));
            s.what = "hold " +
                     (c && p.x == c->cx() && p.y == c->cy() ? Describe(*c) : std::string("anywhere")) +
                     " for " + std::to_string(frames) + " frames";
            break;
        }
        case Gesture::Fingers: {
            const int count = b.Int(2, 10);
            std::vector<std::pair<int, Point>> down;
            // Finger 0 goes on the control when there is one, which is why the first line can
            // carry an aim; the rest land anywhere.
            for (int id = 0; id < count; ++id)
                down.push_back({id, c && id == 0 ? Builder::Centre(*c) : b.Anywhere()});
            const int frames = b.Int(2, 40);
            if (c) b.AimNext(*c);
            b.Touches(0, down, "began");
            for (int k = 1; k < frames; ++k) {
                // Changes the points in place, so each finger wanders on from its last spot and
                // lifts where it ended up.
                for (auto& [id, p] : down) p = b.Near(p, 8);
                b.Touches(k, down, "moved");
            }
            b.Touches(frames, down, "ended");
            b.Settle(b.Int(6, 20));
            s.what = std::to_string(count) + " fingers at once";
            break;
        }
        case Gesture::DoubleTap: {
            const Point p = c ? Builder::Centre(*c) : b.Anywhere();
            if (c) b.AimNext(*c);
            b.Tap(0, p);
            // Aimed again because an aim holds for one line only, and the second press needs its
            // own.
            if (c) b.AimNext(*c);
            // The first tap uses frames 0 and 1, so starting at 2 or later keeps the two from
            // overlapping.
            b.Tap(b.Int(2, 8), p);
            b.Settle(b.Int(6, 30));
            s.what = "double tap " + (c ? Describe(*c) : std::string("anywhere"));
            break;
        }
        case Gesture::Back:
            // This line does not pass through Touches and so adds no length; the settling frames
            // give the step its duration.
            s.lines.push_back({{"frame", 0}, {"key", "escape"}});
            b.Settle(b.Int(10, 40));
            s.what = "back key";
            break;
        case Gesture::Pause: {
            const int frames = b.Int(kFps, 20 * kFps);
            // Writes no input line at all: the step is only 60 to 1200 frames of length.
            b.Settle(frames);
            s.what = "wait " + std::to_string(frames) + " frames";
            break;
        }
        case Gesture::Away: {
            // Minutes to two days: reward timers and daily bonuses run out while the game is away.
            const int seconds = b.Int(0, 3) ? b.Int(60, 600) : b.Int(3600, 2 * 86400);
            s.lines.push_back({{"frame", 0}, {"away", seconds}});
            b.Settle(b.Int(20, 60));
            s.what = "away for " + std::to_string(seconds) + " s";
            break;
        }
    }
    return s;
}

}  // namespace zd
