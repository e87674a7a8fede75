#include "ui/ui_tree.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "platform/log.h"
#include "platform/safe_file.h"
#include "ui/ui_button.h"
#include "ui/ui_event_receiver.h"
#include "ui/ui_event_system.h"
#include "ui/ui_label.h"
#include "ui/ui_panel.h"
#include "ui/ui_root.h"
#include "ui/ui_widget.h"

namespace zd {

namespace {

constexpr int kDesignWidth = 1280;
constexpr int kDesignHeight = 720;  // rectangles are in these design pixels

std::string PathOf(const GameObject* g) {
    std::string p = g->name;
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// Rounded to a hundredth of a pixel, so the files stay readable and stable.
double Round(double v) {
    // For example 12.3456 becomes 1234.56, rounds to 1235 and comes back as 12.35.
    return std::round(v * 100) / 100;
}

// A reference is written as an object name: its own, or that of the object holding the component.
// An empty reference fails both casts and ends as null.
Json ArgOf(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return Round(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* r = std::get_if<Ref<Object>>(&v)) {
        Object* o = r->get();
        if (auto* g = dynamic_cast<GameObject*>(o)) return g->name;
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->name;
    }
    return nullptr;
}

Json CallsOf(const UIButton& b) {
    Json calls = Json::array();
    for (const MethodCall& c : b.onClick) {
        Object* target = c.target.get();
        std::string name;
        if (auto* g = dynamic_cast<GameObject*>(target)) name = g->name;
        if (auto* comp = dynamic_cast<Component*>(target)) name = comp->gameObject()->name;
        calls.push_back(
            {{"target", target ? Json(name) : Json(nullptr)}, {"method", c.method}, {"arg", ArgOf(c.arg)}});
    }
    // Listeners added in code come after the scene's handlers, as they run.
    for (const std::string& method : b.listenerMethods())
        calls.push_back({{"target", b.gameObject()->name},
                         {"method", method.empty() ? Json(nullptr) : Json(method)},
                         {"arg", nullptr},
                         {"code", true}});
    return calls;
}

struct Box {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(Vector2 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool empty() const { return x1 < x0; }
    Json ToJson() const { return {Round(x0), Round(y0), Round(x1 - x0), Round(y1 - y0)}; }
};

// A collider a tap reaches through the dispatcher: an enabled one on an object with a button or
// another receiver of touch events.
const Collider* TapArea(const GameObject* g) {
    const Collider* c = g->GetComponent<Collider>();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    if (g->GetComponent<UIButton>()) return c;
    for (const auto& comp : g->components())
        if (dynamic_cast<const UIEventReceiver*>(comp.get())) return c;
    return nullptr;
}

void Walk(GameObject* g, const UIView& design, const UIEventSystem* events, Json& out) {
    if (!g->activeInHierarchy()) return;
    const UIWidget* widget = nullptr;
    for (UIWidget* w : g->GetComponents<UIWidget>())
        if (w->enabled()) {
            widget = w;  // one entry per object: its first enabled widget
            break;
        }
    const Collider* area = TapArea(g);
    if (widget || area) {
        Box rect, tap;
        Vector3 centre;
        if (widget)
            for (const Vector3& c : widget->worldCorners()) {
                rect.Add(design.WorldToFrame(c));
                centre = centre + c * 0.25f;
            }
        // The tap area as it lies on screen, turned and scaled as drawn.
        Json outline = Json::array();
        if (area) {
            const std::vector<Vector2> points = area->WorldOutline();
            Vector3 mid;
            for (Vector2 p : points) {
                const Vector2 f = design.WorldToFrame({p.x, p.y, 0});
                tap.Add(f);
                outline.push_back({Round(f.x), Round(f.y)});
                mid = mid + Vector3{p.x, p.y, 0} * (1.0f / static_cast<float>(points.size()));
            }
            if (!points.empty()) centre = mid;
        }
        // Asked of the dispatcher itself, so clipping, panels and what lies on top all count.
        const bool taps =
            events && g->GetComponent<Collider>() && events->Pick(UIRoot::WorldToScreen(centre)) == g;
        const UIButton* button = g->GetComponent<UIButton>();
        const auto* label = dynamic_cast<const UILabel*>(widget);
        Json e = {{"path", PathOf(g)},
                  {"name", g->name},
                  {"tag", g->tag},
                  {"rect", (widget || tap.empty() ? rect : tap).ToJson()},
                  {"depth", widget ? widget->depth : 0},
                  {"alpha", widget ? Round(widget->alpha()) : 1.0},
                  {"taps", taps},
                  {"text", label ? Json(label->text) : Json(nullptr)},
                  {"enabled", button ? Json(button->isEnabled && button->enabled()) : Json(nullptr)},
                  {"calls", button ? CallsOf(*button) : Json::array()},
                  {"widget", widget != nullptr}};
        // The picture it shows (a texture's or sprite's name), so a test can tell what is drawn.
        const TexturePtr picture = widget ? widget->picture() : nullptr;
        e["picture"] = picture ? Json(picture->name) : Json(nullptr);
        if (area && !tap.empty()) {
            e["tapRect"] = tap.ToJson();
            e["tapOutline"] = std::move(outline);
        }
        out.push_back(std::move(e));
    }
    for (Transform* child : g->transform()->children()) Walk(child->gameObject(), design, events, out);
}

}  // namespace

Json UiTree(int frame, const std::vector<std::string>& stack) {
    Scene& scene = Scene::Current();
    const UIView design = UIView::For(UIRoot::FindUICamera(), kDesignWidth, kDesignHeight);
    // Without an event system the snapshot is still made, with "taps" false throughout.
    const UIEventSystem* events = scene.FindObjectOfType<UIEventSystem>();
    Json widgets = Json::array();
    // Only roots start a walk, since Walk reaches the children itself; starting at a child too
    // would list it twice.
    for (GameObject* g : scene.Objects())
        if (!g->IsDestroyed() && !g->isTemplate() && !g->transform()->parent())
            Walk(g, design, events, widgets);
    return {{"frame", frame}, {"stack", stack}, {"widgets", std::move(widgets)}};
}

bool WriteUiTree(const std::string& path, int frame, const std::vector<std::string>& stack, bool quiet) {
    // A temporary file with a random name beside it, renamed over a regular file only: a link
    // planted at the path or at a guessable temporary name is never written through.
    const std::string text = UiTree(frame, stack).dump(1) + "\n";
    SafeFile out;
    std::string why;
    if (!out.Open(path, &why) || !out.Write(text.data(), text.size(), &why) || !out.Commit(&why)) {
        Log::Error("UI tree not written: cannot write " + path + ": " + why);
        return false;
    }
    if (!quiet) Log::Info("UI tree saved: " + path);
    return true;
}

}  // namespace zd
