// The scene check: every scene, panel, piece and template file of the game loads without one error
// line, every bound call names a registered method that takes its argument, every tappable area is
// big enough for a small finger, and the scene holds each single-instance service once.
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/physics.h"
#include "game/ads/house_ad_view.h"
#include "game/ads/show_banner.h"
#include "game/core/base_panel.h"
#include "game/game_fixture.h"
#include "game/screens/item_list.h"
#include "ui/tween_position.h"
#include "ui/tween_scale.h"
#include "ui/ui_button.h"
#include "ui/ui_event_receiver.h"
#include "ui/ui_panel.h"
#include "ui/ui_scroll_view.h"
#include "ui/ui_widget.h"

using namespace zd;

namespace {

namespace fs = std::filesystem;

// 9 mm on a 6-inch 16:9 phone, in design pixels at 720 pixels high.
constexpr float kMinTapSide = 88;

// Fixed sizes the game's rules set, smaller than a finger on their own but always lying on a larger
// tappable item (the padlock badge over a list item).
const std::set<std::string> kSmallTapExemptions{"Lock"};

// Services the game expects exactly one of.
const char* const kSingleInstanceTypes[] = {
    "GameManager",     "GameNavigationController",
    "SoundManager",    "PendingUnlock",
    "Player",          "AdManager",
    "MoreGameScripts", "EmitShineParticles",
    "ColliderOff",     "CaptureGalleryScreenshot",
    "DailyBonusUnitM", "GrownUpGate",
};

// The screens each popup can be shown over.
const std::map<std::string, std::vector<std::string>> kPopupScreens{
    {"scene/panels/hand_reset_popup.json", {"scene/panels/hand_decoration.json"}},
    {"scene/panels/finger_reset_popup.json", {"scene/panels/hand_decoration.json"}},
    {"scene/panels/congratulations.json", {"scene/panels/main_menu.json"}},
    {"scene/panels/daily_bonus.json", {"scene/panels/main_menu.json"}},
    {"scene/panels/privacy_policy.json", {"scene/panels/main_menu.json"}},
    {"scene/panels/rate_us.json", {"scene/panels/main_menu.json"}},
    {"scene/panels/unlock_offer.json", {"scene/panels/main_menu.json", "scene/panels/selection_scene.json"}},
    {"scene/panels/try_later.json", {"scene/panels/selection_scene.json"}},
    {"scene/panels/album.json", {"scene/panels/main_menu.json", "scene/panels/hand_decoration.json"}},
    {"scene/panels/grown_ups_corner.json", {"scene/panels/main_menu.json"}},
    {"scene/panels/break_reminder.json",
     {"scene/panels/main_menu.json", "scene/panels/hand_wash.json", "scene/panels/hand_decoration.json",
      "scene/panels/selection_scene.json", "scene/panels/hand_tap.json"}},
};

std::vector<std::string> GameFiles() {
    std::vector<std::string> out;
    for (const char* dir : {"scene", "templates"}) {
        fs::path d = fs::path(ZD_SOURCE_ASSETS) / dir;
        if (!fs::is_directory(d)) continue;
        for (const auto& e : fs::recursive_directory_iterator(d))
            if (e.path().extension() == ".json") out.push_back(e.path().string());
    }
    // Directory iteration has no fixed order, so sorting keeps the load order and the failure
    // output the same on every machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Visits an object before its children and passes down the product of the local scales from the
// root: a child scaled 0.5 under a root scaled 2 is reported as 1. The scales are passed by value,
// so siblings do not affect each other. Inactive objects are visited as well, and a mirrored one
// gives a negative scale.
void Walk(GameObject* g, const std::function<void(GameObject*, float scaleX, float scaleY)>& fn, float sx = 1,
          float sy = 1) {
    sx *= g->transform()->localScale.x;
    sy *= g->transform()->localScale.y;
    fn(g, sx, sy);
    for (Transform* k : g->transform()->children()) Walk(k->gameObject(), fn, sx, sy);
}

// Climbs from the object to its root and puts each parent's name in front, giving for example
// "Photo/Flash".
std::string PathOf(GameObject* g) {
    std::string p = g->name;
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// Screen edges a finger cannot reach well, in design pixels (the phone's rounded corners and bezel).
constexpr float kMinEdgeGap = 24;
constexpr float kHalfWidth = 640, kHalfHeight = 360;

bool Tappable(GameObject* g) {
    if (!g->GetComponent<BoxCollider>()) return false;
    if (g->GetComponent<UIButton>()) return true;
    for (const auto& c : g->components())
        if (dynamic_cast<UIEventReceiver*>(c.get())) return true;
    return false;
}

// A tap area as it lies on screen: its shorter side after every scale and turn above it and after
// the clipping of the panels it sits in, and its distance from the nearest screen edge.
struct TapArea {
    float shortSide = 0;
    float edgeGap = 0;
    bool onScreen = true;  // false when a clipping panel hides it entirely
    std::string where;     // "" at rest, " after its slide" at the end of its position tween
};

TapArea MeasureTapArea(GameObject* g, GameObject* root) {
    const auto* box = g->GetComponent<BoxCollider>();
    // Relative to the file's root, which the game places at the screen's centre in design pixels.
    const Matrix4 toScreen = root->transform()->worldToLocalMatrix() * g->transform()->localToWorldMatrix();
    const Vector3 c = box->center, h = box->size * 0.5f;
    Vector3 corners[4] = {{c.x - h.x, c.y - h.y, 0},
                          {c.x + h.x, c.y - h.y, 0},
                          {c.x + h.x, c.y + h.y, 0},
                          {c.x - h.x, c.y + h.y, 0}};
    for (Vector3& p : corners) p = toScreen.MultiplyPoint(p);
    auto length = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    TapArea a;
    a.shortSide = std::min(length(corners[0], corners[1]), length(corners[1], corners[2]));
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector3& p : corners)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    // A panel's clip gates taps: only the part inside it counts, measured in the panel's own units
    // (the nail panels turn with their nails, so the box and the clip share a frame there).
    for (Transform* t = g->transform(); t; t = t->parent()) {
        const auto* panel = t->gameObject()->GetComponent<UIPanel>();
        Rect clip;
        if (!panel || !panel->GetClipRect(clip)) {
            if (t->gameObject() == root) break;
            continue;
        }
        const Matrix4 toPanel = t->worldToLocalMatrix() * g->transform()->localToWorldMatrix();
        float px0 = 1e9f, py0 = 1e9f, px1 = -1e9f, py1 = -1e9f;
        for (Vector3 p : {Vector3{c.x - h.x, c.y - h.y, 0}, Vector3{c.x + h.x, c.y + h.y, 0},
                          Vector3{c.x + h.x, c.y - h.y, 0}, Vector3{c.x - h.x, c.y + h.y, 0}}) {
            p = toPanel.MultiplyPoint(p);
            px0 = std::min(px0, p.x), py0 = std::min(py0, p.y), px1 = std::max(px1, p.x),
            py1 = std::max(py1, p.y);
        }
        const float w = std::min(px1, clip.x + clip.width) - std::max(px0, clip.x);
        const float hgt = std::min(py1, clip.y + clip.height) - std::max(py0, clip.y);
        if (w <= 0 || hgt <= 0) {
            a.onScreen = false;
            a.shortSide = 0;
            break;
        }
        const Matrix4 panelToScreen = root->transform()->worldToLocalMatrix() * t->localToWorldMatrix();
        const float sx = panelToScreen.MultiplyVector({1, 0, 0}).magnitude();
        const float sy = panelToScreen.MultiplyVector({0, 1, 0}).magnitude();
        a.shortSide = std::min(a.shortSide, std::min(w * sx, hgt * sy));
        // Clip the screen box too (exact for panels that are not turned, which is every list).
        Vector3 lo = panelToScreen.MultiplyPoint({std::max(px0, clip.x), std::max(py0, clip.y), 0});
        Vector3 hi = panelToScreen.MultiplyPoint(
            {std::min(px1, clip.x + clip.width), std::min(py1, clip.y + clip.height), 0});
        x0 = std::max(x0, std::min(lo.x, hi.x)), x1 = std::min(x1, std::max(lo.x, hi.x));
        y0 = std::max(y0, std::min(lo.y, hi.y)), y1 = std::min(y1, std::max(lo.y, hi.y));
        if (t->gameObject() == root) break;
    }
    a.edgeGap = std::min({x0 + kHalfWidth, kHalfWidth - x1, y0 + kHalfHeight, kHalfHeight - y1});
    return a;
}

// Items of a scroll view are brought into reach by scrolling; the view's own clip keeps them on screen.
bool InsideScrollView(GameObject* g) {
    for (Transform* t = g->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<UIScrollView>()) return true;
    return false;
}

// The four corners of a tap box, in the file root's units (design pixels for a screen).
std::array<Vector3, 4> ScreenCorners(GameObject* g, GameObject* root) {
    const auto* box = g->GetComponent<BoxCollider>();
    const Matrix4 m = root->transform()->worldToLocalMatrix() * g->transform()->localToWorldMatrix();
    const Vector3 c = box->center, h = box->size * 0.5f;
    return {m.MultiplyPoint({c.x - h.x, c.y - h.y, 0}), m.MultiplyPoint({c.x + h.x, c.y - h.y, 0}),
            m.MultiplyPoint({c.x + h.x, c.y + h.y, 0}), m.MultiplyPoint({c.x - h.x, c.y + h.y, 0})};
}

// True when two convex quads share more than a sliver (separating axes, a pixel of slack).
bool QuadsOverlap(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
    for (const auto* q : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            const Vector3 e = (*q)[(i + 1) % 4] - (*q)[i];
            const float nx = -e.y, ny = e.x, len = std::hypot(nx, ny);
            float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
            for (const Vector3& p : a)
                a0 = std::min(a0, (p.x * nx + p.y * ny) / len),
                a1 = std::max(a1, (p.x * nx + p.y * ny) / len);
            for (const Vector3& p : b)
                b0 = std::min(b0, (p.x * nx + p.y * ny) / len),
                b1 = std::max(b1, (p.x * nx + p.y * ny) / len);
            if (a1 <= b0 + 1 || b1 <= a0 + 1) return false;
        }
    return true;
}

// Shown together when the screen opens: every object up to the root active, none sliding.
bool OnScreenAtRest(GameObject* g, GameObject* root) {
    if (g->GetComponent<TweenPosition>() || InsideScrollView(g)) return false;
    for (Transform* t = g->transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t->gameObject() == root) break;
    }
    return true;
}

// At rest, and where a slide (the bar's fan, a guide's bob) takes it.
std::vector<TapArea> TapAreasOf(GameObject* g, GameObject* root) {
    std::vector<TapArea> out{MeasureTapArea(g, root)};
    // Grown by its own or its holder's scale tween (a taken tool, a pressed hold button).
    for (Transform* t : {g->transform(), g->transform()->parent()}) {
        auto* grow = t ? t->gameObject()->GetComponent<TweenScale>() : nullptr;
        if (!grow || t->gameObject() == root) continue;
        const Vector3 rest = t->localScale;
        t->localScale = grow->to;
        out.push_back(MeasureTapArea(g, root));
        out.back().where = " grown by its scale tween";
        t->localScale = rest;
    }
    if (auto* slide = g->GetComponent<TweenPosition>()) {
        Transform* t = g->transform();
        const Vector3 rest = t->localPosition;
        t->localPosition = slide->to;
        out.push_back(MeasureTapArea(g, root));
        out.back().where = " after its slide";
        t->localPosition = rest;
    }
    return out;
}

// Handlers that play the click themselves, so the buttons bound to them need no sound call.
const std::set<std::string> kHandlersWithTheirOwnClick{
    "NailListner",       "CharacterClicked",     "NextButton",           "OnYesButtonClicked",
    "OnNoButtonClicked", "soundOnOfFun",         "ClickSoundPlay",       "OnOkButtonClicked",
    "OnOKButtonClicked", "OnCloseButtonClicked", "OnSurprizeBoxClicked", "PlayClick"};

bool AnswersWithASound(const std::vector<MethodCall>& calls) {
    for (const MethodCall& c : calls) {
        if (kHandlersWithTheirOwnClick.count(c.method)) return true;
        Object* target = c.target.get();
        if (auto* comp = dynamic_cast<Component*>(target);
            comp && std::string(comp->GetTypeName()) == "SoundManager")
            return true;
        if (auto* g = dynamic_cast<GameObject*>(target))
            for (const auto& comp : g->components())
                if (std::string(comp->GetTypeName()) == "SoundManager") return true;
    }
    return false;
}

// Why a bound call cannot run, or "" when it can.
std::string CallProblem(const MethodCall& call) {
    Object* target = call.target.get();
    if (!target) return "its target is missing";
    const TypeRegistry& reg = TypeRegistry::Get();
    // A call may be bound to one component or to a whole object. For an object, each of its
    // components is a candidate.
    std::vector<Component*> candidates;
    if (auto* c = dynamic_cast<Component*>(target)) candidates.push_back(c);
    if (auto* g = dynamic_cast<GameObject*>(target))
        for (const auto& c : g->components()) candidates.push_back(c.get());
    for (Component* c : candidates) {
        const TypeInfo* info = reg.Find(*c);
        // The first candidate that has the method decides. If it refuses the argument, later
        // components with a method of the same name are not tried.
        if (const MethodInfo* m = info ? info->FindMethod(call.method) : nullptr) {
            // A method without an accepts check passes with whatever argument is bound.
            if (m->accepts && !m->accepts(call.arg))
                return std::string(c->GetTypeName()) + "." + call.method + " cannot take " +
                       DescribeValue(call.arg);
            return "";
        }
    }
    return "no component of the target has a method '" + call.method + "'";
}

// The argument an item list gives its calls, for the check.
Value ItemListArg(const ItemList& list, GameObject* sample) {
    // An "object" list passes a reference, for which the sample stands in, and "none" passes an
    // empty value. Any other setting is checked as text, with "0" as the example.
    if (list.argument == "object") return Ref<Object>(sample);
    if (list.argument == "none") return {};
    return std::string("0");
}

// The highest panel depth anywhere in a tree (shown or not: the studio is a hidden part of its screen).
int HighestPanelDepth(GameObject* root) {
    int highest = -1000000;
    Walk(root, [&](GameObject* g, float, float) {
        for (UIPanel* p : g->GetComponents<UIPanel>()) highest = std::max(highest, p->depth);
    });
    return highest;
}

// Why a popup would let a tap through to the screen below (whose highest panel depth is given), or
// "" when it cannot: its own panel must draw above every panel of that screen, and an object of it,
// drawn and with a collider, must cover the whole screen, so a tap anywhere lands on the popup and
// everything below is dimmed.
std::string PopupProblem(GameObject* popup, int highestBelow) {
    const UIPanel* panel = popup->GetComponent<UIPanel>();
    if (!panel) return "it has no panel of its own";
    if (panel->depth <= highestBelow)
        return "its panel depth " + std::to_string(panel->depth) + " is not above " +
               std::to_string(highestBelow) + ", a panel of the screen below";
    bool covered = false;
    Walk(popup, [&](GameObject* g, float sx, float sy) {
        if (g != popup && g->GetComponent<UIPanel>()) return;  // a nested panel is not the dim
        const auto* box = g->GetComponent<BoxCollider>();
        const auto* w = g->GetComponent<UIWidget>();
        if (!box || !w || !g->activeSelf()) return;
        const Vector3 at = g->transform()->localPosition;
        const float halfW = std::fabs(box->size.x * sx) / 2, halfH = std::fabs(box->size.y * sy) / 2;
        const float wHalfW = std::fabs(w->width() * sx) / 2, wHalfH = std::fabs(w->height() * sy) / 2;
        covered = covered || (std::fabs(at.x) + 640 <= std::min(halfW, wHalfW) + 0.5f &&
                              std::fabs(at.y) + 360 <= std::min(halfH, wHalfH) + 0.5f);
    });
    return covered ? "" : "nothing of it covers the whole screen to take the taps there and dim it";
}

class SceneCheckTest : public test::GameTest {
  protected:
    struct Loaded {
        std::string file;
        std::vector<GameObject*> roots;
    };
    // Loads the files one after another without resetting in between, so the objects of all of
    // them exist together while a test walks the roots.
    std::vector<Loaded> LoadEverything() {
        std::vector<Loaded> out;
        for (const std::string& f : GameFiles()) {
            // Only game.json is loaded as a scene; every other file is loaded as a template.
            bool isScene = fs::path(f).filename() == "game.json";
            auto r = SceneLoader::LoadFile(f, !isScene);
            // ASSERT needs a function that returns void, so a failed load is only recorded here
            // and the remaining files are still loaded.
            EXPECT_TRUE(r.ok) << r.error;
            out.push_back({fs::relative(f, ZD_SOURCE_ASSETS).string(), r.roots});
        }
        return out;
    }
};

TEST_F(SceneCheckTest, EveryFileLoadsWithoutAnErrorOrWarningLine) {
    auto files = LoadEverything();
    ASSERT_FALSE(files.empty());
    // The log is read once, after the last file, so a line is judged by its level and its text has
    // to tell where it came from.
    for (const LogEntry& e : Log::Entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
}

TEST_F(SceneCheckTest, EveryBoundCallNamesARegisteredMethodThatTakesItsArgument) {
    GameObject* sample = Scene::Current().CreateObject("sample");
    for (const Loaded& l : LoadEverything())
        for (GameObject* root : l.roots)
            Walk(root, [&](GameObject* g, float, float) {
                for (UIButton* b : g->GetComponents<UIButton>())
                    for (const MethodCall& call : b->onClick)
                        EXPECT_EQ(CallProblem(call), "")
                            << l.file << ": " << PathOf(g) << " calls " << call.method;
                for (ItemList* list : g->GetComponents<ItemList>()) {
                    // A list with no method bound makes no call, so there is nothing to check.
                    if (list->onClick.method.empty()) continue;
                    // The argument is filled into a copy, which leaves the loaded list's own
                    // binding as it was.
                    MethodCall call = list->onClick;
                    call.arg = ItemListArg(*list, sample);
                    EXPECT_EQ(CallProblem(call), "")
                        << l.file << ": " << PathOf(g) << " list calls " << call.method;
                }
            });
}

// Tests CallProblem itself, since the test above would also pass if it never found anything. The
// four bindings are a good call, a panel name the method refuses, an argument of the wrong kind
// and a misspelt method.
TEST_F(SceneCheckTest, ABindingToAMissingMethodOrAWrongArgumentIsFound) {
    auto r = Load(R"({"objects": [
        {"name": "Nav", "components": [{"type": "GameNavigationController"}]},
        {"name": "B", "components": [{"type": "UIButton", "fields": {"onClick": [
            {"target": {"ref": "/Nav"}, "method": "PushPanel", "arg": "SelectionScene"},
            {"target": {"ref": "/Nav"}, "method": "PushPanel", "arg": "Nowhere"},
            {"target": {"ref": "/Nav"}, "method": "PopMenu", "arg": 3},
            {"target": {"ref": "/Nav"}, "method": "PushPanl", "arg": "MainMenu"}]}}]}]})");
    const auto& calls = r.roots[1]->GetComponent<UIButton>()->onClick;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(CallProblem(calls[0]), "");
    EXPECT_EQ(CallProblem(calls[1]), "GameNavigationController.PushPanel cannot take \"Nowhere\"");
    EXPECT_NE(CallProblem(calls[2]), "");
    EXPECT_EQ(CallProblem(calls[3]), "no component of the target has a method 'PushPanl'");
}

TEST_F(SceneCheckTest, EveryTappableAreaIsBigEnoughForASmallFingerAndClearOfTheEdges) {
    for (const Loaded& l : LoadEverything()) {
        // Pieces and templates are placed by the files that use them; only screens know the edges.
        const bool placed = l.file.rfind("scene/panels/", 0) == 0 || l.file == "scene/game.json";
        for (GameObject* root : l.roots)
            Walk(root, [&](GameObject* g, float, float) {
                if (!Tappable(g) || kSmallTapExemptions.count(g->name)) return;
                for (const TapArea& a : TapAreasOf(g, root)) {
                    EXPECT_GE(a.shortSide, kMinTapSide) << l.file << ": " << PathOf(g) << a.where << " is "
                                                        << a.shortSide << " design pixels across";
                    if (placed && a.onScreen && !InsideScrollView(g)) {
                        EXPECT_GE(a.edgeGap, kMinEdgeGap)
                            << l.file << ": " << PathOf(g) << a.where << " lies " << a.edgeGap
                            << " design pixels from the screen's edge";
                    }
                }
            });
    }
}

TEST_F(SceneCheckTest, TapAreasAreMeasuredAsTheyLieOnScreen) {
    // A 100-unit box under a half-scale parent, a turned box, one clipped by its panel and one near
    // the edge: the check sees them as a finger would.
    auto r = Load(R"({"objects": [{"name": "Screen", "children": [
        {"name": "Half", "scale": [0.5, 0.5, 1], "children": [
          {"name": "Small", "components": [{"type": "BoxCollider", "fields": {"size": [100, 100, 0]}},
                                           {"type": "UIButton"}]}]},
        {"name": "Turned", "position": [0, 200], "rotation": [0, 0, 45], "components": [
          {"type": "BoxCollider", "fields": {"size": [100, 200, 0]}}, {"type": "UIButton"}]},
        {"name": "Clip", "position": [-300, 0], "components": [{"type": "UIPanel", "fields": {
            "clipping": "Rectangle", "clipSize": [60, 300]}}], "children": [
          {"name": "Wide", "components": [{"type": "BoxCollider", "fields": {"size": [200, 200, 0]}},
                                          {"type": "UIButton"}]}]},
        {"name": "Over", "position": [20, 20], "components": [
          {"type": "BoxCollider", "fields": {"size": [100, 100, 0]}}, {"type": "UIButton"}]},
        {"name": "Corner", "position": [600, -320], "components": [
          {"type": "BoxCollider", "fields": {"size": [100, 100, 0]}}, {"type": "UIButton"}]}]}]})");
    GameObject* root = r.roots[0];
    auto area = [&](const char* path) {
        return TapAreasOf(root->transform()->Find(path)->gameObject(), root)[0];
    };
    EXPECT_NEAR(area("Half/Small").shortSide, 50, 0.01);
    EXPECT_NEAR(area("Turned").shortSide, 100, 0.01);
    EXPECT_NEAR(area("Clip/Wide").shortSide, 60, 0.01);
    EXPECT_NEAR(area("Corner").edgeGap, -10, 0.01) << "it pokes 10 px past the right edge";
    auto corners = [&](const char* path) {
        return ScreenCorners(root->transform()->Find(path)->gameObject(), root);
    };
    EXPECT_FALSE(QuadsOverlap(corners("Turned"), corners("Half/Small")));
    EXPECT_TRUE(QuadsOverlap(corners("Over"), corners("Half/Small")));
    EXPECT_NEAR(area("Turned").edgeGap, 160 - 150 / std::sqrt(2.0f), 0.01) << "its turned box reaches higher";
}

TEST_F(SceneCheckTest, NoTapAreaOfAScreenCoversAnother) {
    // Where two overlap, the one on top takes what is left of the other: a finger meant for the
    // ring finger would open the nail.
    for (const Loaded& l : LoadEverything()) {
        if (l.file.rfind("scene/panels/", 0) != 0) continue;
        for (GameObject* root : l.roots) {
            std::vector<GameObject*> areas;
            Walk(root, [&](GameObject* g, float, float) {
                if (Tappable(g) && !kSmallTapExemptions.count(g->name) && OnScreenAtRest(g, root))
                    areas.push_back(g);
            });
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j)
                    EXPECT_FALSE(QuadsOverlap(ScreenCorners(areas[i], root), ScreenCorners(areas[j], root)))
                        << l.file << ": " << PathOf(areas[i]) << " and " << PathOf(areas[j]) << " overlap";
        }
    }
}

TEST_F(SceneCheckTest, EveryButtonAChildCanTapAnswersWithASound) {
    for (const Loaded& l : LoadEverything())
        for (GameObject* root : l.roots)
            Walk(root, [&](GameObject* g, float, float) {
                for (UIButton* b : g->GetComponents<UIButton>())
                    EXPECT_TRUE(b->onClick.empty() || AnswersWithASound(b->onClick))
                        << l.file << ": " << PathOf(g) << " is silent";
                for (ItemList* list : g->GetComponents<ItemList>())
                    EXPECT_TRUE(list->clickSound || list->onClick.method.empty() ||
                                kHandlersWithTheirOwnClick.count(list->onClick.method))
                        << l.file << ": the items of " << PathOf(g) << " are silent";
            });
}

TEST_F(SceneCheckTest, EveryPopupDimsAndTakesEveryTapOfTheScreenBelow) {
    std::map<std::string, GameObject*> roots;
    for (const Loaded& l : LoadEverything())
        if (!l.roots.empty()) roots[l.file] = l.roots[0];
    int popups = 0;
    for (const auto& [file, root] : roots) {
        const auto* panel = root->GetComponent<BasePanel>();
        if (!panel || !panel->isPopup) continue;
        ++popups;
        ASSERT_TRUE(kPopupScreens.count(file)) << file << ": which screens is this popup shown over?";
        for (const std::string& below : kPopupScreens.at(file)) {
            ASSERT_TRUE(roots.count(below)) << below;
            EXPECT_EQ(PopupProblem(root, HighestPanelDepth(roots[below])), "") << file << " over " << below;
        }
    }
    EXPECT_EQ(popups, static_cast<int>(kPopupScreens.size()));
}

TEST_F(SceneCheckTest, APopupThatLetsATapThroughIsRefused) {
    auto popup = [&](const char* dim, int depth) {
        return Load(std::string(R"({"objects": [{"name": "P", "components": [
            {"type": "UIPanel", "fields": {"depth": )") +
                    std::to_string(depth) + R"(}}],
            "children": [)" +
                    dim + R"(]}]})")
            .roots[0];
    };
    const char* fullDim = R"({"name": "Dim", "components": [{"type": "UITexture", "fields": {"width": 1280,
        "height": 720}}, {"type": "BoxCollider", "fields": {"size": [1280, 720, 0]}}]})";
    const char* partDim = R"({"name": "Dim", "components": [{"type": "UITexture", "fields": {"width": 800,
        "height": 720}}, {"type": "BoxCollider", "fields": {"size": [800, 720, 0]}}]})";
    const char* pictureOnly =
        R"({"name": "Dim", "components": [{"type": "UITexture", "fields": {"width": 1280,
        "height": 720}}]})";
    EXPECT_EQ(PopupProblem(popup(fullDim, 60), 40), "");
    EXPECT_NE(PopupProblem(popup(fullDim, 30), 40), "") << "the strips of the screen below draw over it";
    EXPECT_NE(PopupProblem(popup(partDim, 60), 40), "") << "taps beside the dim reach the screen";
    EXPECT_NE(PopupProblem(popup(pictureOnly, 60), 40), "") << "a dim without a collider takes no tap";
}

TEST_F(SceneCheckTest, TheSceneHoldsEachSingleInstanceServiceOnce) {
    auto r = SceneLoader::LoadFile(Engine::Get().resources.Locate("scene/game", ".json"));
    ASSERT_TRUE(r.ok) << r.error;
    std::map<std::string, int> seen;
    for (GameObject* root : r.roots)
        Walk(root, [&](GameObject* g, float, float) {
            for (const auto& c : g->components()) ++seen[c->GetTypeName()];
        });
    // Looking up a type that was not seen adds it with 0, which this check accepts: a listed
    // service may be absent from the file but not doubled. Only the two types below must be there.
    for (const char* type : kSingleInstanceTypes)
        EXPECT_LE(seen[type], 1) << type << " appears more than once";
    EXPECT_EQ(seen["GameNavigationController"], 1);
    EXPECT_EQ(seen["GameManager"], 1);
}

// A control's tap area on screen, in design units around the screen's centre (y up): positions and
// scales of every ancestor applied, turns left out (no control near the banner is turned).
struct Area {
    float x0, y0, x1, y1;
    bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Area ScreenArea(GameObject* g, const BoxCollider& box) {
    float x = 0, y = 0, sx = 1, sy = 1;
    std::vector<Transform*> chain;
    for (Transform* t = g->transform(); t; t = t->parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        x += (*it)->localPosition.x * sx;
        y += (*it)->localPosition.y * sy;
        sx *= (*it)->localScale.x;
        sy *= (*it)->localScale.y;
    }
    const float cx = x + box.center.x * sx, cy = y + box.center.y * sy;
    const float hw = std::fabs(box.size.x * sx) / 2, hh = std::fabs(box.size.y * sy) / 2;
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

bool IsControl(GameObject* g) {
    if (g->GetComponent<UIButton>()) return true;
    for (const auto& c : g->components())
        if (dynamic_cast<UIEventReceiver*>(c.get())) return true;
    return false;
}

// The banner strip as the house adverts show it at the bottom edge.
Area BannerStrip(GameObject* houseAds) {
    auto* view = houseAds->GetComponent<HouseAdView>();
    Transform* strip = view && view->banner ? view->banner->transform()->Find("Strip") : nullptr;
    auto* box = strip ? strip->gameObject()->GetComponent<BoxCollider>() : nullptr;
    if (!box) return {0, 0, 0, 0};
    return {-box->size.x / 2, -view->bannerOffset - box->size.y / 2, box->size.x / 2,
            -view->bannerOffset + box->size.y / 2};
}

// "path is x0..x1 x y0..y1" for every control of `root` whose tap area meets `strip`.
std::vector<std::string> ControlsUnder(GameObject* root, const Area& strip) {
    std::vector<std::string> out;
    Walk(root, [&](GameObject* g, float, float) {
        auto* box = g->GetComponent<BoxCollider>();
        if (!box || !IsControl(g)) return;
        const Area a = ScreenArea(g, *box);
        if (a.Overlaps(strip))
            out.push_back(PathOf(g) + " is " + std::to_string(a.x0) + ".." + std::to_string(a.x1) + " x " +
                          std::to_string(a.y0) + ".." + std::to_string(a.y1));
    });
    return out;
}

class BannerCheckTest : public SceneCheckTest {
  protected:
    Area Strip() {
        auto r =
            SceneLoader::LoadFile(Engine::Get().resources.Locate("scene/pieces/house_ads", ".json"), true);
        EXPECT_TRUE(r.ok) << r.error;
        const Area a = r.roots.empty() ? Area{0, 0, 0, 0} : BannerStrip(r.roots[0]);
        EXPECT_GT(a.x1 - a.x0, 1000) << "the banner strip spans the screen";
        EXPECT_GT(a.y1 - a.y0, 50);
        return a;
    }
};

// Screens that show the banner, and every popup (a popup may open over such a screen), keep their
// controls clear of it: a tap meant for the banner never presses a control, and no control hides
// under the strip.
TEST_F(BannerCheckTest, NoControlLiesUnderTheBannerStrip) {
    const Area strip = Strip();
    int bannerScreens = 0;
    for (const Loaded& l : LoadEverything())
        for (GameObject* root : l.roots) {
            auto* shows = root->GetComponent<ShowBanner>();
            auto* panel = root->GetComponent<BasePanel>();
            const bool bannerBelow =
                (shows && !shows->IsBannerHide) || (panel && panel->isPopup) || root->name == "GrownUpGate";
            if (!bannerBelow) continue;
            bannerScreens += shows && !shows->IsBannerHide;
            for (const std::string& c : ControlsUnder(root, strip)) ADD_FAILURE() << l.file << ": " << c;
        }
    EXPECT_GE(bannerScreens, 1) << "the main menu shows the banner";
}

TEST_F(BannerCheckTest, AControlUnderTheStripIsFound) {
    const Area strip = Strip();
    auto r = Load(R"({"objects": [{"name": "Menu", "children": [
        {"name": "Front", "children": [
          {"name": "QuickPlay", "position": [540, -270], "components": [
            {"type": "BoxCollider", "fields": {"size": [120, 120, 0]}}, {"type": "UIButton"}]},
          {"name": "Play", "position": [0, -40], "components": [
            {"type": "BoxCollider", "fields": {"size": [220, 220, 0]}}, {"type": "UIButton"}]},
          {"name": "Picture", "position": [0, -300], "components": [
            {"type": "BoxCollider", "fields": {"size": [220, 220, 0]}}]}]}]}]})");
    const auto found = ControlsUnder(r.roots[0], strip);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rfind("Menu/Front/QuickPlay is ", 0), 0u) << found[0];
}

// A game for young children shows no full-screen advert she did not ask for.
TEST_F(SceneCheckTest, NoScreenShowsAFullScreenAdvert) {
    for (const Loaded& l : LoadEverything())
        for (GameObject* root : l.roots)
            Walk(root, [&](GameObject* g, float, float) {
                if (auto* s = g->GetComponent<ShowBanner>()) {
                    EXPECT_FALSE(s->isInterStatial) << l.file << ": " << PathOf(g);
                }
                for (UIButton* b : g->GetComponents<UIButton>())
                    for (const MethodCall& call : b->onClick)
                        EXPECT_NE(call.method, "ShowInterstitiol") << l.file << ": " << PathOf(g);
            });
}

}  // namespace
