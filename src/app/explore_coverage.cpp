/*
 * Measures how much of the game a run of play reached. On construction it gathers the calls bound
 * to buttons as text keys, then a watcher on UIButton records the key of each call that runs. The
 * share and the report compare the two sets, so both sides must build their text with the same
 * Key. Panels are compared with those registered at the moment of asking.
 */
#include "app/explore_coverage.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/core/game_navigation_controller.h"
#include "ui/ui_button.h"

namespace zd {
namespace {

// Gives an empty text for a null reference and for a kind of value not handled here; Key then
// writes the method without brackets.
std::string ArgText(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* f = std::get_if<float>(&v)) {
        char text[32];
        // %g drops trailing zeros, so 2.0 reads "2", the same text as the whole number 2.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(*f));
        return text;
    }
    if (auto* r = std::get_if<Ref<Object>>(&v)) {
        Object* o = r->get();
        std::string name;
        if (auto* g = dynamic_cast<GameObject*>(o)) name = g->name;
        if (auto* c = dynamic_cast<Component*>(o)) name = c->gameObject()->name;
        // A copy made from a template names itself in its call: the template's call, run by a copy.
        const std::string copy = "(Clone)";
        // Loops because a copy of a copy carries the mark twice: "Gem(Clone)(Clone)" becomes
        // "Gem". A name that is nothing but the mark is kept, as the size must be greater.
        while (name.size() > copy.size() && name.compare(name.size() - copy.size(), copy.size(), copy) == 0)
            name.resize(name.size() - copy.size());
        return name;
    }
    return "";
}

std::string Join(const std::set<std::string>& all, const std::set<std::string>& except) {
    std::string out;
    for (const std::string& s : all)
        if (!except.count(s)) out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}

// Counts only names found in both sets, so a call seen but never gathered cannot push a share
// above 1.
size_t CountIn(const std::set<std::string>& all, const std::set<std::string>& seen) {
    size_t n = 0;
    for (const std::string& s : all) n += seen.count(s);
    return n;
}

ExploreCoverage* g_watching = nullptr;

}  // namespace

std::string ExploreCoverage::Key(const MethodCall& call) {
    const std::string arg = ArgText(call.arg);
    return arg.empty() ? call.method : call.method + "(" + arg + ")";
}

namespace {
// Panels register when the controller starts, after the scene has loaded: asked when reported.
std::set<std::string> RegisteredPanels() {
    std::set<std::string> out;
    if (auto* nav = GameNavigationController::Instance())
        for (size_t s = 0; s < EnumNames<GameState>::names.size(); ++s)
            if (nav->HasPanel(static_cast<GameState>(s))) out.insert(EnumNames<GameState>::names[s]);
    return out;
}
}  // namespace

ExploreCoverage::ExploreCoverage() {
    // The panels' templates too: a panel not shown yet is still the scene's.
    for (GameObject* g : Scene::Current().Objects())
        if (!g->IsDestroyed())
            for (UIButton* b : g->GetComponents<UIButton>())
                for (const MethodCall& c : b->onClick) handlers_.insert(Key(c));
    // A button met in both walks counts once, since the keys go into a set; so do two buttons with
    // the same call and argument.
    if (auto* nav = GameNavigationController::Instance())
        for (const Ref<BasePanel>& p : nav->panels)
            if (p)
                for (UIButton* b : p->gameObject()->GetComponentsInChildren<UIButton>(true))
                    for (const MethodCall& c : b->onClick) handlers_.insert(Key(c));
    // The newest object takes over the watching; an older one still alive records no more calls.
    g_watching = this;
    UIButton::callWatcher = [](const MethodCall& c) {
        if (g_watching) g_watching->handlersCalled_.insert(Key(c));
    };
}

ExploreCoverage::~ExploreCoverage() {
    // An object that has been replaced must leave the watcher alone, or its end would stop the
    // newer one's recording.
    if (g_watching == this) {
        g_watching = nullptr;
        UIButton::callWatcher = nullptr;
    }
}

void ExploreCoverage::SawPanel(const std::string& state) {
    panelsSeen_.insert(state);
}

double ExploreCoverage::handlerShare() const {
    // With no handlers gathered the share is 1, which also avoids dividing by zero.
    return handlers_.empty() ? 1.0
                             : static_cast<double>(CountIn(handlers_, handlersCalled_)) /
                                   static_cast<double>(handlers_.size());
}

size_t ExploreCoverage::panelsMissing() const {
    const std::set<std::string> panels = RegisteredPanels();
    return panels.size() - CountIn(panels, panelsSeen_);
}

std::vector<std::string> ExploreCoverage::Report() const {
    char share[32];
    std::snprintf(share, sizeof share, "%.1f", handlerShare() * 100);
    const std::set<std::string> panels = RegisteredPanels();
    return {"Explore coverage: panels " + std::to_string(CountIn(panels, panelsSeen_)) + " of " +
                std::to_string(panels.size()) + "; not reached: " + Join(panels, panelsSeen_),
            "Explore coverage: handlers " + std::to_string(CountIn(handlers_, handlersCalled_)) + " of " +
                std::to_string(handlers_.size()) + " (" + share +
                " %); never called: " + Join(handlers_, handlersCalled_)};
}

}  // namespace zd
