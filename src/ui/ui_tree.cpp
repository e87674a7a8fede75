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
    return std::round(v * 100) / 100;
}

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
    return calls;
}

void Walk(GameObject* g, const UIView& design, const UIEventSystem* events, Json& out) {
    if (!g->activeInHierarchy()) return;
    for (UIWidget* w : g->GetComponents<UIWidget>()) {
        if (!w->enabled()) continue;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        Vector3 centre;
        for (const Vector3& c : w->worldCorners()) {
            Vector2 p = design.WorldToFrame(c);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            centre = centre + c * 0.25f;
        }
        // Asked of the dispatcher itself, so clipping, panels and what lies on top all count.
        const bool taps =
            events && g->GetComponent<Collider>() && events->Pick(UIRoot::WorldToScreen(centre)) == g;
        const UIButton* button = g->GetComponent<UIButton>();
        const auto* label = dynamic_cast<const UILabel*>(w);
        Json e = {{"path", PathOf(g)},
                  {"name", g->name},
                  {"tag", g->tag},
                  {"rect", {Round(x0), Round(y0), Round(x1 - x0), Round(y1 - y0)}},
                  {"depth", w->depth},
                  {"alpha", Round(w->alpha())},
                  {"taps", taps},
                  {"text", label ? Json(label->text) : Json(nullptr)},
                  {"enabled", button ? Json(button->isEnabled && button->enabled()) : Json(nullptr)},
                  {"calls", button ? CallsOf(*button) : Json::array()}};
        out.push_back(std::move(e));
        break;  // one entry per object: its first enabled widget
    }
    for (Transform* child : g->transform()->children()) Walk(child->gameObject(), design, events, out);
}

}  // namespace

Json UiTree(int frame, const std::vector<std::string>& stack) {
    Scene& scene = Scene::Current();
    const UIView design = UIView::For(UIRoot::FindUICamera(), kDesignWidth, kDesignHeight);
    const UIEventSystem* events = scene.FindObjectOfType<UIEventSystem>();
    Json widgets = Json::array();
    for (GameObject* g : scene.Objects())
        if (!g->IsDestroyed() && !g->isTemplate() && !g->transform()->parent())
            Walk(g, design, events, widgets);
    return {{"frame", frame}, {"stack", stack}, {"widgets", std::move(widgets)}};
}

bool WriteUiTree(const std::string& path, int frame, const std::vector<std::string>& stack) {
    // A temporary file with a random name beside it, renamed over a regular file only: a link
    // planted at the path or at a guessable temporary name is never written through.
    const std::string text = UiTree(frame, stack).dump(1) + "\n";
    SafeFile out;
    std::string why;
    if (!out.Open(path, &why) || !out.Write(text.data(), text.size(), &why) || !out.Commit(&why)) {
        Log::Error("UI tree not written: cannot write " + path + ": " + why);
        return false;
    }
    Log::Info("UI tree saved: " + path);
    return true;
}

}  // namespace zd
