// The scene check: every scene, panel, piece and template file of the game loads without one error
// line, every bound call names a registered method that takes its argument, every tappable area is
// big enough for a small finger, and the scene holds each single-instance service once.
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/physics.h"
#include "game/core/base_panel.h"
#include "game/game_fixture.h"
#include "game/screens/item_list.h"
#include "ui/ui_button.h"
#include "ui/ui_event_receiver.h"
#include "ui/ui_panel.h"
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
};

std::vector<std::string> GameFiles() {
    std::vector<std::string> out;
    for (const char* dir : {"scene", "templates"}) {
        fs::path d = fs::path(ZD_SOURCE_ASSETS) / dir;
        if (!fs::is_directory(d)) continue;
        for (const auto& e : fs::recursive_directory_iterator(d))
            if (e.path().extension() == ".json") out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void Walk(GameObject* g, const std::function<void(GameObject*, float scaleX, float scaleY)>& fn, float sx = 1,
          float sy = 1) {
    sx *= g->transform()->localScale.x;
    sy *= g->transform()->localScale.y;
    fn(g, sx, sy);
    for (Transform* k : g->transform()->children()) Walk(k->gameObject(), fn, sx, sy);
}

std::string PathOf(GameObject* g) {
    std::string p = g->name;
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

// Why a bound call cannot run, or "" when it can.
std::string CallProblem(const MethodCall& call) {
    Object* target = call.target.get();
    if (!target) return "its target is missing";
    const TypeRegistry& reg = TypeRegistry::Get();
    std::vector<Component*> candidates;
    if (auto* c = dynamic_cast<Component*>(target)) candidates.push_back(c);
    if (auto* g = dynamic_cast<GameObject*>(target))
        for (const auto& c : g->components()) candidates.push_back(c.get());
    for (Component* c : candidates) {
        const TypeInfo* info = reg.Find(*c);
        if (const MethodInfo* m = info ? info->FindMethod(call.method) : nullptr) {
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
    std::vector<Loaded> LoadEverything() {
        std::vector<Loaded> out;
        for (const std::string& f : GameFiles()) {
            bool isScene = fs::path(f).filename() == "game.json";
            auto r = SceneLoader::LoadFile(f, !isScene);
            EXPECT_TRUE(r.ok) << r.error;
            out.push_back({fs::relative(f, ZD_SOURCE_ASSETS).string(), r.roots});
        }
        return out;
    }
};

TEST_F(SceneCheckTest, EveryFileLoadsWithoutAnErrorOrWarningLine) {
    auto files = LoadEverything();
    ASSERT_FALSE(files.empty());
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
                    if (list->onClick.method.empty()) continue;
                    MethodCall call = list->onClick;
                    call.arg = ItemListArg(*list, sample);
                    EXPECT_EQ(CallProblem(call), "")
                        << l.file << ": " << PathOf(g) << " list calls " << call.method;
                }
            });
}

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

TEST_F(SceneCheckTest, EveryTappableAreaIsBigEnoughForASmallFinger) {
    for (const Loaded& l : LoadEverything())
        for (GameObject* root : l.roots)
            Walk(root, [&](GameObject* g, float sx, float sy) {
                auto* box = g->GetComponent<BoxCollider>();
                if (!box || kSmallTapExemptions.count(g->name)) return;
                bool taps = g->GetComponent<UIButton>() != nullptr;
                for (const auto& c : g->components()) taps = taps || dynamic_cast<UIEventReceiver*>(c.get());
                if (!taps) return;
                float side = std::min(std::fabs(box->size.x * sx), std::fabs(box->size.y * sy));
                EXPECT_GE(side, kMinTapSide) << l.file << ": " << PathOf(g) << " is " << box->size.x * sx
                                             << " x " << box->size.y * sy << " design pixels";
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
    for (const char* type : kSingleInstanceTypes)
        EXPECT_LE(seen[type], 1) << type << " appears more than once";
    EXPECT_EQ(seen["GameNavigationController"], 1);
    EXPECT_EQ(seen["GameManager"], 1);
}

}  // namespace
