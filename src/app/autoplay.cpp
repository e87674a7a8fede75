#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/autoplay_handlers.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "game/core/game_navigation_controller.h"
#include "game/screens/apply_expand.h"
#include "game/screens/apply_left_rotation.h"
#include "game/screens/apply_washing_material.h"
#include "game/screens/nail_paint_area.h"
#include "platform/log.h"
#include "platform/memory_usage.h"
#include "ui/ui_button.h"
#include "ui/ui_event_system.h"
#include "ui/ui_root.h"
#include "ui/ui_texture.h"
#include "ui/ui_tree.h"

namespace zd {
namespace {

// Compared with waited_, the failed tries of the current step. The grid step gets a patience one
// higher, so its fallback runs on the 91st try, before NextFrame would give the step up.
constexpr int kFallbackAfterFrames = 90;  // no grid button this long: the main menu's play button

UIEventSystem* Events() {
    return Scene::Current().FindObjectOfType<UIEventSystem>();
}

constexpr float kDesignWidth = 1280, kDesignHeight = 720;

// The map a test reads (--ui-tree), taken now: every control is found in it, by what it calls or
// by its path, and touched at the centre of its tap area as it lies on screen.
Json Map() {
    return UiTree(0, {});
}

// Screen pixels (bottom-left origin) of a point of the map (design pixels, top-left origin).
Vector2 ScreenOf(double x, double y) {
    const UIView design =
        UIView::For(UIRoot::FindUICamera(), static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
    const Vector3 world =
        design.ScreenToWorld({static_cast<float>(x), kDesignHeight - static_cast<float>(y)});
    return UIRoot::WorldToScreen(world);
}

// The centre of an entry's tap area, when a touch there reaches it.
std::optional<Vector2> TapPoint(const Json& entry) {
    if (!entry.value("taps", false)) return std::nullopt;
    if (entry["enabled"].is_boolean() && !entry["enabled"].get<bool>()) return std::nullopt;
    const Json& r = entry.contains("tapRect") ? entry["tapRect"] : entry["rect"];
    const Vector2 p =
        ScreenOf(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
    if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(Screen::width()) ||
        p.y >= static_cast<float>(Screen::height()))
        return std::nullopt;
    return p;
}

bool ArgMatches(const Json& arg, const std::optional<std::string>& want) {
    if (!want) return true;
    if (arg.is_string()) return arg.get<std::string>() == *want;
    if (arg.is_number_integer()) return std::to_string(arg.get<long>()) == *want;
    return false;
}

bool Calls(const Json& entry, const std::string& method, const std::optional<std::string>& arg) {
    for (const Json& c : entry["calls"])
        if (c["method"].is_string() && c["method"].get<std::string>() == method && ArgMatches(c["arg"], arg))
            return true;
    return false;
}

std::string PathOf(const GameObject* g) {
    std::string p = g->name;
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// Where a touch reaches this object's tap area, by its entry in the map.
std::optional<Vector2> Reachable(const GameObject* o, const Json& map) {
    const std::string path = PathOf(o);
    for (const Json& e : map["widgets"])
        if (e["path"].get<std::string>() == path) return TapPoint(e);
    return std::nullopt;
}

template <class T>
std::optional<Vector2> FindComponentControl() {
    const Json map = Map();
    for (T* c : Scene::Current().FindObjectsOfType<T>())
        if (auto p = Reachable(c->gameObject(), map)) return p;
    return std::nullopt;
}

}  // namespace

std::optional<Vector2> FindButton(const std::string& method, const std::optional<std::string>& arg) {
    if (!IsAutoplayHandler(method))
        Log::Error("Autoplay: the handler '" + method + "' is not in its checked table");
    const Json map = Map();
    for (const Json& e : map["widgets"])
        if (Calls(e, method, arg))
            if (auto p = TapPoint(e)) return p;
    return std::nullopt;
}

std::optional<Vector2> FindLastButton(const std::string& method) {
    if (!IsAutoplayHandler(method))
        Log::Error("Autoplay: the handler '" + method + "' is not in its checked table");
    std::optional<Vector2> last;
    const Json map = Map();
    for (const Json& e : map["widgets"])
        if (Calls(e, method, std::nullopt))
            if (auto p = TapPoint(e)) last = p;
    return last;
}

Autoplay::Autoplay() {
    AddRoundSteps();
}

// Press and release fall on two successive frames at the same point. The idle frames after them
// hold back the next step: with the default of 12, a tap takes 14 frames.
void Autoplay::Tap(Vector2 p, int settleFrames) {
    InputFrame down, up;
    down.touches.push_back({0, TouchPhase::Began, p.x, p.y});
    up.touches.push_back({0, TouchPhase::Ended, p.x, p.y});
    queued_.push_back(down);
    queued_.push_back(up);
    Wait(settleFrames);
}

// The touch lasts two frames more than asked, for its start and its end: 20 gives 22 touch frames
// and then 6 idle ones.
void Autoplay::Hold(Vector2 p, int frames) {
    InputFrame f;
    f.touches.push_back({0, TouchPhase::Began, p.x, p.y});
    queued_.push_back(f);
    for (int k = 0; k < frames; ++k) {
        f.touches[0].phase = TouchPhase::Stationary;
        queued_.push_back(f);
    }
    f.touches[0].phase = TouchPhase::Ended;
    queued_.push_back(f);
    Wait(6);
}

// Plays all paths side by side, with the index of each path as its finger id. Every path needs at
// least one point, because the last point is read as size() - 1.
void Autoplay::Stroke(std::vector<std::vector<Vector2>> fingers) {
    size_t length = 0;
    for (const auto& path : fingers) length = std::max(length, path.size());
    // Runs one frame past the longest path for the release, which repeats the last point: 25
    // points make 26 frames.
    for (size_t k = 0; k <= length; ++k) {
        InputFrame f;
        for (size_t id = 0; id < fingers.size(); ++id) {
            const auto& path = fingers[id];
            // A finger with a shorter path rests on its last point until all are lifted together.
            const Vector2 p = path[std::min(k, path.size() - 1)];
            const TouchPhase phase = k == 0        ? TouchPhase::Began
                                     : k == length ? TouchPhase::Ended
                                                   : TouchPhase::Moved;
            f.touches.push_back({static_cast<int>(id), phase, p.x, p.y});
        }
        queued_.push_back(f);
    }
    Wait(6);
}

// Empty frames count as queued work, so no step is started until they have been handed out.
void Autoplay::Wait(int frames) {
    for (int k = 0; k < frames; ++k) queued_.push_back({});
}

std::function<bool()> Autoplay::TapButton(const std::string& method, std::optional<std::string> arg,
                                          int settleFrames) {
    // The search happens when the step runs, not when the plan is built, as the button may not
    // exist yet then. Method and argument are therefore captured by value.
    return [this, method, arg, settleFrames] {
        auto p = FindButton(method, arg);
        if (p) Tap(*p, settleFrames);
        return p.has_value();
    };
}

bool Autoplay::RubWithTool() {
    UIEventSystem* es = Events();
    Camera* cam = es ? es->GetComponent<Camera>() : nullptr;
    for (ApplyWashingMAterial* tool : Scene::Current().FindObjectsOfType<ApplyWashingMAterial>()) {
        const Json map = Map();
        auto grip = Reachable(tool->gameObject(), map);
        UITexture* hand = tool->DirtTexture.get();
        if (!grip || !hand || !cam) continue;
        // Hold the tool and circle it over the hand until its step is done (a few seconds of
        // contact); the tool leaves the screen by itself then.
        const Vector3 c = cam->WorldToScreenPoint(hand->transform()->position());
        std::vector<Vector2> path{*grip};
        for (int k = 0; k < 330; ++k) {
            const float a = static_cast<float>(k) * 0.12f;
            path.push_back({c.x + 110 * std::cos(a), c.y + 150 * std::sin(a * 0.5f)});
        }
        Stroke({path});
        Wait(40);
        return true;
    }
    return false;
}

std::function<bool()> Autoplay::HoldTool(const char* typeName, int frames) {
    const std::string type = typeName;
    return [this, type, frames] {
        // Any type name other than that of ApplyExpand selects ApplyLeftRotation.
        std::optional<Vector2> p = type == ApplyExpand::kTypeName ? FindComponentControl<ApplyExpand>()
                                                                  : FindComponentControl<ApplyLeftRotation>();
        if (p) Hold(*p, frames);
        return p.has_value();
    };
}

void Autoplay::AddRoundSteps() {
    auto step = [this](std::string name, std::function<bool()> start, int patience = 300) {
        steps_.push_back({std::move(name), std::move(start), patience});
    };
    auto tabThenItem = [this](const std::string& tab, const std::string& item) {
        return TabThenItem(tab, item, "OnItemClicked");
    };

    step("round", [this] {
        // What the last round left behind, so a long run shows whether memory stays flat.
        if (round_ > 0)
            Log::Info("Autoplay: resident memory after round " + std::to_string(round_) + ": " +
                      std::to_string(ResidentKilobytes()) + " kB");
        Log::Info("Autoplay: round " + std::to_string(++round_));
        Wait(30);
        return true;
    });
    // From the main menu to the grid; a menu without one takes the play button, which opens the
    // whole-hand screen at once.
    step(
        "grid",
        [this] {
            if (auto p = FindButton("PushPanel", std::string("SelectionScene"))) {
                Tap(*p, 30);
                return true;
            }
            if (waited_ < kFallbackAfterFrames) return false;
            const auto dressing =
                std::find_if(steps_.begin(), steps_.end(), [](const Step& s) { return s.name == "shape"; });
            if (auto p = FindButton("PlayButton", std::nullopt)) {
                Log::Info("Autoplay: play (the main menu shows no grid button)");
                Tap(*p, 30);
            } else if (auto* nav = GameNavigationController::Instance()) {
                Log::Warning("Autoplay: no way to the whole-hand screen on screen; opening it directly");
                nav->PushPanel(GameState::HandDecorationPanel);
                Wait(30);
            }
            jumpTo_ = static_cast<size_t>(dressing - steps_.begin());
            return true;
        },
        kFallbackAfterFrames + 1);
    step("girl", TapButton("CharacterClicked", std::nullopt, 30));
    step("tap", TapButton("CharacterClicked", std::nullopt, 30));
    for (const char* tool : {"soap", "shower", "towel", "cream"})
        step(tool, [this] {
            auto table = FindButton("TableItemListner", std::nullopt);
            if (!table) return false;
            Tap(*table, 20);
            then_.push_back({"rub the hand", [this] { return RubWithTool(); }, 120});
            return true;
        });
    step("next", TapButton("NextButton"));
    // Every tab of the whole hand; the design comes last, so it shows under the paint.
    step("shape", tabThenItem("0", "3"));
    step("skin", tabThenItem("1", "2"));
    step("ring", tabThenItem("2", "5"));
    step("ring on a finger", TapButton("FingerListner", std::string("1")));
    step("background", tabThenItem("3", "4"));
    step("design", tabThenItem("4", "6"));
    // Every nail in turn, each in its own colour: the first goes onto all five, then each of the
    // others onto its own nail, so the photo shows five different nails. Between them they use
    // every tab of the studio, and undo once.
    for (int nail = 0; nail < 5; ++nail) AddNailSteps(nail);
    step("next", [this] {
        auto p = FindButton("OnNextButtonClicked", std::nullopt);
        if (p) Tap(*p, 80);  // the sparkles come 1 s later
        return p.has_value();
    });
    step("camera", [this] {
        auto p = FindButton("CameraBtnClick", std::nullopt);
        if (p) Tap(*p, 60);  // flash, picture, buttons back
        return p.has_value();
    });
    step("home", TapButton("OnClickHomeButton"));
}

std::function<bool()> Autoplay::TabThenItem(const std::string& tab, const std::string& item,
                                            const std::string& method) {
    return [this, tab, item, method] {
        auto t = FindButton("TableItemListner", tab);
        if (!t) return false;
        Tap(*t, 24);  // the list springs in
        // The item asked for, or, when it is locked (its padlock takes the touch), another on the page.
        then_.push_back({"item " + item,
                         [this, item, method] {
                             auto p = FindButton(method, item);
                             if (!p) p = FindLastButton(method);
                             if (p) Tap(*p);
                             return p.has_value();
                         },
                         120});
        return true;
    };
}

void Autoplay::AddNailSteps(int nail) {
    auto step = [this](std::string name, std::function<bool()> start) {
        steps_.push_back({std::move(name), std::move(start), 300});
    };
    const std::string n = std::to_string(nail);
    step("open nail " + n, [this, n] {
        auto p = FindButton("NailListner", n);
        if (p) Tap(*p, 45);  // the studio fades in; painting is off 0.3 s after it opens
        return p.has_value();
    });
    // Polish shades and fine-brush colours by turns: a colour of its own for each nail.
    // (All on the lists' first pages.)
    const char* const colour[] = {"2", "1", "5", "6", "8"};
    if (nail % 2 == 0)
        step("polish", TabThenItem("0", colour[nail], "ColorShadesItemClicked"));
    else
        step("fine brush", TabThenItem("1", colour[nail], "OnItemClicked"));
    step("paint nail " + n, [this, nail] {
        NailPaintArea* area = Scene::Current().FindObjectOfType<NailPaintArea>();
        UIWidget* widget = area ? area->nail.get() : nullptr;
        UIEventSystem* es = Events();
        Camera* cam = es ? es->GetComponent<Camera>() : nullptr;
        if (!widget || !cam) return false;
        const auto corners = widget->worldCorners();
        const Vector3 lo = cam->WorldToScreenPoint(corners[0]), hi = cam->WorldToScreenPoint(corners[2]);
        // Two strokes up the nail (two fingers at once on the first nail), clear of its middle,
        // where the gems go.
        std::vector<Vector2> left, right;
        for (int k = 0; k <= 24; ++k) {
            const float t = 0.1f + 0.8f * static_cast<float>(k) / 24;
            left.push_back({lo.x + (hi.x - lo.x) * 0.3f, lo.y + (hi.y - lo.y) * t});
            right.push_back({lo.x + (hi.x - lo.x) * 0.7f, hi.y - (hi.y - lo.y) * t});
        }
        if (nail == 0) {
            Stroke({left, right});
        } else {
            Stroke({left});
            Stroke({right});
        }
        return true;
    });
    switch (nail) {
        case 0:
            step("gem", TabThenItem("2", "4", "OnItemClicked"));
            step("grow", HoldTool(ApplyExpand::kTypeName, 20));
            step("turn", HoldTool(ApplyLeftRotation::kTypeName, 8));
            break;
        case 1:
            step("diamond", TabThenItem("3", "2", "OnItemClicked"));
            break;
        case 2:
            step("tip", TabThenItem("4", "1", "OnItemClicked"));
            break;
        case 3:
            step("butterfly", TabThenItem("5", "3", "OnItemClicked"));
            step("gem", TabThenItem("2", "6", "OnItemClicked"));
            step("undo", TapButton("OnUndoClicked", std::nullopt, 20));  // takes the gem back
            break;
        default:
            step("fruit", TabThenItem("6", "2", "OnItemClicked"));
            break;
    }
    if (nail == 0)
        step("apply to all", [this] {
            auto p = FindButton("ApplyDecoration", std::nullopt);
            if (p) Tap(*p, 70);  // the hand fades back in
            return p.has_value();
        });
    else
        step("apply to this nail", [this] {
            auto p = FindButton("ApplyOnOne", std::nullopt);
            if (p) Tap(*p, 70);
            return p.has_value();
        });
}

InputFrame Autoplay::NextFrame() {
    // Steps are looked at only when no frame is left, so a gesture is never mixed with the next
    // one.
    if (queued_.empty() && !steps_.empty()) {
        if (next_ >= steps_.size()) {
            // The round is over: the next one starts from the main menu again. Items added for
            // the tabs were one-round steps; the plan is rebuilt as it was.
            steps_.clear();
            next_ = 0;
            AddRoundSteps();
        }
        // An advert card over the game is closed first, as a parent would.
        if (auto close = FindButton("OnCloseClicked", std::nullopt)) {
            // Leaves next_ and waited_ alone, so the step that was due is tried again, with its
            // patience unchanged, after the card's frames are played.
            Log::Info("Autoplay: close the advert");
            Tap(*close, 20);
            InputFrame f = queued_.front();
            queued_.pop_front();
            return f;
        }
        // The step's own function may queue follow-up steps or a jump; both are applied after it
        // returns, so the list is never changed under the running step.
        const std::string name = steps_[next_].name;
        const int patience = steps_[next_].patienceFrames;
        const std::function<bool()> start = steps_[next_].start;
        if (start()) {
            // The round step has already logged itself with its number.
            if (name != "round") Log::Info("Autoplay: " + name);
            // Follow-ups go directly behind the running step: those of step 5 start at index 6,
            // which is where next_ + 1 then points.
            steps_.insert(steps_.begin() + static_cast<long>(next_) + 1, then_.begin(), then_.end());
            then_.clear();
            next_ = jumpTo_ ? *jumpTo_ : next_ + 1;
            jumpTo_.reset();
            // Each step, follow-ups included, starts with its full patience.
            waited_ = 0;
        } else if (++waited_ > patience) {
            // With a patience of 120 this comes on the 121st failed try.
            Log::Warning("Autoplay: " + name + ": no control for it on screen; going on");
            then_.clear();
            ++next_;
            waited_ = 0;
        }
    }
    // A step that found nothing queues nothing. The game then gets a frame without touches and
    // moves on, and the step is tried again at the next call.
    if (queued_.empty()) return {};
    InputFrame f = queued_.front();
    queued_.pop_front();
    return f;
}

}  // namespace zd
