#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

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
#include "ui/ui_texture.h"

namespace zd {
namespace {

constexpr int kFallbackAfterFrames = 90;  // no grid button this long: the main menu's play button

UIEventSystem* Events() {
    return Scene::Current().FindObjectOfType<UIEventSystem>();
}

// The centre of an object's tap area on screen, when it has one and a touch there reaches it.
std::optional<Vector2> Reachable(GameObject* o) {
    UIEventSystem* es = Events();
    Camera* cam = es ? es->GetComponent<Camera>() : nullptr;
    auto* box = o->GetComponent<BoxCollider>();
    if (!cam || !box || !box->isActiveAndEnabled()) return std::nullopt;
    const std::vector<Vector2> outline = box->WorldOutline();
    if (outline.empty()) return std::nullopt;
    Vector2 c;
    for (Vector2 p : outline) c = c + p;
    c = c * (1.0f / static_cast<float>(outline.size()));
    const Vector3 s = cam->WorldToScreenPoint({c.x, c.y, 0});
    const Vector2 screen{s.x, s.y};
    if (screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(Screen::width()) ||
        screen.y >= static_cast<float>(Screen::height()))
        return std::nullopt;
    if (es->Pick(screen) != o) return std::nullopt;  // covered, clipped away or out of view
    return screen;
}

bool ArgMatches(const Value& v, const std::optional<std::string>& arg) {
    if (!arg) return true;
    if (auto* s = std::get_if<std::string>(&v)) return *s == *arg;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i) == *arg;
    if (auto* r = std::get_if<Ref<Object>>(&v))
        if (auto* g = dynamic_cast<GameObject*>(r->get())) return g->name == *arg;
    return false;
}

template <class T>
std::optional<Vector2> FindComponentControl() {
    for (T* c : Scene::Current().FindObjectsOfType<T>())
        if (auto p = Reachable(c->gameObject())) return p;
    return std::nullopt;
}

}  // namespace

std::optional<Vector2> FindButton(const std::string& method, const std::optional<std::string>& arg) {
    for (UIButton* b : Scene::Current().FindObjectsOfType<UIButton>()) {
        if (!b->isActiveAndEnabled() || !b->isEnabled) continue;
        const bool calls = std::any_of(b->onClick.begin(), b->onClick.end(), [&](const MethodCall& c) {
            return c.method == method && ArgMatches(c.arg, arg);
        });
        if (!calls) continue;
        if (auto p = Reachable(b->gameObject())) return p;
    }
    return std::nullopt;
}

std::optional<Vector2> FindLastButton(const std::string& method) {
    std::optional<Vector2> last;
    for (UIButton* b : Scene::Current().FindObjectsOfType<UIButton>()) {
        if (!b->isActiveAndEnabled() || !b->isEnabled) continue;
        if (std::none_of(b->onClick.begin(), b->onClick.end(),
                         [&](const MethodCall& c) { return c.method == method; }))
            continue;
        if (auto p = Reachable(b->gameObject())) last = p;
    }
    return last;
}

Autoplay::Autoplay() {
    AddRoundSteps();
}

void Autoplay::Tap(Vector2 p, int settleFrames) {
    InputFrame down, up;
    down.touches.push_back({0, TouchPhase::Began, p.x, p.y});
    up.touches.push_back({0, TouchPhase::Ended, p.x, p.y});
    queued_.push_back(down);
    queued_.push_back(up);
    Wait(settleFrames);
}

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

void Autoplay::Stroke(std::vector<std::vector<Vector2>> fingers) {
    size_t length = 0;
    for (const auto& path : fingers) length = std::max(length, path.size());
    for (size_t k = 0; k <= length; ++k) {
        InputFrame f;
        for (size_t id = 0; id < fingers.size(); ++id) {
            const auto& path = fingers[id];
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

void Autoplay::Wait(int frames) {
    for (int k = 0; k < frames; ++k) queued_.push_back({});
}

std::function<bool()> Autoplay::TapButton(const std::string& method, std::optional<std::string> arg,
                                          int settleFrames) {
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
        auto grip = Reachable(tool->gameObject());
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
    // Tab and item taps of one category, then what the category needs.
    auto tabThenItem = [this](const std::string& tab, const std::string& item) {
        return [this, tab, item] {
            auto t = FindButton("TableItemListner", tab);
            if (!t) return false;
            Tap(*t, 24);  // the list springs in
            // The item asked for, or, when it is locked (its padlock takes the touch), another on the page.
            then_.push_back({"item " + item,
                             [this, item] {
                                 auto p = FindButton("OnItemClicked", item);
                                 if (!p) p = FindLastButton("OnItemClicked");
                                 if (p) Tap(*p);
                                 return p.has_value();
                             },
                             120});
            return true;
        };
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
                std::find_if(steps_.begin(), steps_.end(), [](const Step& s) { return s.name == "design"; });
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
    // The design first: choosing a shape afterwards clears it again, so the painting shows.
    step("design", tabThenItem("4", "6"));
    step("shape", tabThenItem("0", "3"));
    step("skin", tabThenItem("1", "2"));
    step("ring", tabThenItem("2", "5"));
    step("ring on a finger", TapButton("FingerListner", std::string("1")));
    step("background", tabThenItem("3", "4"));
    step("open a nail", [this] {
        auto p = FindButton("NailListner", std::string("2"));
        if (p) Tap(*p, 45);  // the studio fades in; painting is off 0.3 s after it opens
        return p.has_value();
    });
    step("colour", [this] {
        auto t = FindButton("TableItemListner", std::string("0"));
        if (!t) return false;
        Tap(*t, 24);
        // A base colour opens its shades; the first shade of base colour 1 is polish entry 4.
        then_.push_back({"base colour 1", TapButton("BaseColorItemClicked", std::string("1")), 120});
        then_.push_back({"shade 4", TapButton("ColorShadesItemClicked", std::string("4")), 120});
        return true;
    });
    step("paint with two fingers", [this] {
        NailPaintArea* area = Scene::Current().FindObjectOfType<NailPaintArea>();
        UIWidget* nail = area ? area->nail.get() : nullptr;
        UIEventSystem* es = Events();
        Camera* cam = es ? es->GetComponent<Camera>() : nullptr;
        if (!nail || !cam) return false;
        const auto corners = nail->worldCorners();
        const Vector3 lo = cam->WorldToScreenPoint(corners[0]), hi = cam->WorldToScreenPoint(corners[2]);
        std::vector<Vector2> left, right;
        for (int k = 0; k <= 24; ++k) {
            const float t = 0.2f + 0.6f * static_cast<float>(k) / 24;
            left.push_back({lo.x + (hi.x - lo.x) * 0.35f, lo.y + (hi.y - lo.y) * t});
            right.push_back({lo.x + (hi.x - lo.x) * 0.65f, hi.y - (hi.y - lo.y) * t});
        }
        Stroke({left, right});
        return true;
    });
    step("gem", tabThenItem("2", "4"));
    step("grow", HoldTool(ApplyExpand::kTypeName, 20));
    step("turn", HoldTool(ApplyLeftRotation::kTypeName, 8));
    step("apply to all", [this] {
        auto p = FindButton("ApplyDecoration", std::nullopt);
        if (p) Tap(*p, 70);  // the hand fades back in
        return p.has_value();
    });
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

InputFrame Autoplay::NextFrame() {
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
            if (name != "round") Log::Info("Autoplay: " + name);
            steps_.insert(steps_.begin() + static_cast<long>(next_) + 1, then_.begin(), then_.end());
            then_.clear();
            next_ = jumpTo_ ? *jumpTo_ : next_ + 1;
            jumpTo_.reset();
            waited_ = 0;
        } else if (++waited_ > patience) {
            Log::Warning("Autoplay: " + name + ": no control for it on screen; going on");
            then_.clear();
            ++next_;
            waited_ = 0;
        }
    }
    if (queued_.empty()) return {};
    InputFrame f = queued_.front();
    queued_.pop_front();
    return f;
}

}  // namespace zd
