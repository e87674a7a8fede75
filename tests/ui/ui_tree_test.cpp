// The map of the screen: rectangles in design pixels from the top-left, what a tap at a widget's
// centre reaches, and a button's state and calls.
#include "ui/ui_tree.h"

#include <nlohmann/json.hpp>

#include "engine/physics.h"
#include "ui/ui_button.h"
#include "ui/ui_event_system.h"
#include "ui/ui_fixture.h"
#include "ui/ui_label.h"
#include "ui/ui_panel.h"
#include "ui/ui_sprite.h"

namespace zd::test {
namespace {

// Builds small scenes under one panel, asks UiTree for their JSON map and checks the entries it
// lists. Widget makes the pieces and Entry finds one in the result by name. Each test sets up its
// objects first, runs a frame, and only then builds the tree.
class UiTreeTest : public UiTest {
  protected:
    // The base set-up comes first because the next line uses cameraObject, and root must exist
    // before Widget parents anything to it.
    void SetUp() override {
        UiTest::SetUp();
        cameraObject->AddComponent<UIEventSystem>();
        root = Make("Screen");
        root->AddComponent<UIPanel>();
    }
    // A tappable widget gets a collider of the sprite's own size as well as a button, so its drawn
    // area and its tap area coincide. Without tappable it is only a picture.
    GameObject* Widget(const std::string& name, Vector3 pos, float w, float h, int depth, bool tappable) {
        GameObject* o = Make(name, root, pos);
        auto* s = o->AddComponent<UISprite>();
        s->SetDimensions(w, h);
        s->depth = depth;
        if (tappable) {
            o->AddComponent<BoxCollider>()->size = {w, h, 0};
            o->AddComponent<UIButton>();
        }
        return o;
    }
    // Returns the first entry with this name, or null. The pointer leads into `tree`, so it is
    // valid only while that tree lives.
    static const Json* Entry(const Json& tree, const std::string& name) {
        for (const Json& w : tree["widgets"])
            if (w["name"] == name) return &w;
        return nullptr;
    }
    GameObject* root = nullptr;
};

TEST_F(UiTreeTest, RectanglesAreDesignPixelsFromTheTopLeft) {
    GameObject* play = Widget("Play", {-440, 260, 0}, 200, 100, 1, true);  // centre 200 px right, 100 down
    // Scaling works about the centre at (200, 100): 200 x 100 becomes 100 x 200, so the left edge
    // is 200 - 50 = 150 and the top is 100 - 100 = 0.
    play->transform()->localScale = {0.5f, 2, 1};
    Frames(1);
    const Json tree = UiTree(7, {"MainMenu", "HandTap"});
    EXPECT_EQ(tree["frame"], 7);
    EXPECT_EQ(tree["stack"], Json::array({"MainMenu", "HandTap"}));
    const Json* e = Entry(tree, "Play");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["rect"], Json::array({150, 0, 100, 200}));
    EXPECT_EQ((*e)["path"], "Screen/Play");
}

TEST_F(UiTreeTest, TapsSaysWhetherATapAtTheCentreReachesTheWidget) {
    Widget("Under", {0, 0, 0}, 200, 200, 1, true);
    Widget("Cover", {0, 0, 0}, 300, 300, 5, true);  // drawn over it, and takes the tap
    Widget("Picture", {400, 0, 0}, 100, 100, 1, false);
    GameObject* off = Widget("Hidden", {-400, 0, 0}, 100, 100, 1, true);
    off->SetActive(false);
    Frames(1);
    const Json tree = UiTree(0, {});
    // Both widgets share a centre, so the tap aimed at Under lands on Cover, which has the greater
    // depth.
    EXPECT_FALSE((*Entry(tree, "Under"))["taps"]);
    EXPECT_TRUE((*Entry(tree, "Cover"))["taps"]);
    EXPECT_FALSE((*Entry(tree, "Picture"))["taps"]);
    // Indexing a const Json needs the key to be there, so "enabled" must be present with a null
    // value, not left out.
    EXPECT_EQ((*Entry(tree, "Picture"))["enabled"], nullptr) << "not a button";
    EXPECT_EQ(Entry(tree, "Hidden"), nullptr) << "inactive widgets are left out";
    EXPECT_EQ((*Entry(tree, "Picture"))["text"], nullptr) << "not a label";
}

TEST_F(UiTreeTest, ATapAreaWithoutAWidgetIsListedWhereItsColliderLiesOnScreen) {
    // A nail's hit area: a collider and a button under a turned, scaled nail, with no widget.
    GameObject* nail = Make("Nail", root, {-440, 260, 0});
    nail->transform()->localEulerAngles = {0, 0, 90};
    nail->transform()->localScale = {0.5f, 0.5f, 1};
    GameObject* hit = Make("Hit", nail);
    hit->AddComponent<BoxCollider>()->size = {200, 100, 0};
    hit->AddComponent<UIButton>()->onClick.push_back({Ref<Object>(nail), "NailListner", std::string("2")});
    Make("Picture", root)->AddComponent<UIWidget>();  // a collider alone, without a receiver, is no tap area
    Frames(1);
    const Json tree = UiTree(0, {});
    const Json* e = Entry(tree, "Hit");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["widget"], false);
    EXPECT_TRUE((*e)["taps"]);
    // 200 x 100 halved and turned a quarter: 50 wide and 100 high, centred 200 px right, 100 down.
    EXPECT_EQ((*e)["tapRect"], Json::array({175, 50, 50, 100}));
    EXPECT_EQ((*e)["rect"], (*e)["tapRect"]);
    // One point for each corner of the turned box.
    EXPECT_EQ((*e)["tapOutline"].size(), 4u);
    EXPECT_EQ((*e)["calls"][0]["method"], "NailListner");
    EXPECT_EQ((*e)["calls"][0]["arg"], "2");
}

TEST_F(UiTreeTest, CallsAddedInCodeAreNamedAfterTheScenesOwn) {
    GameObject* lock = Widget("Lock", {0, 0, 0}, 100, 100, 1, true);
    auto* button = lock->GetComponent<UIButton>();
    button->onClick.push_back({Ref<Object>(lock), "PlayButtonClickSound", {}});
    button->AddOnClickListener([] {}, "RewardFinalRemover.myFunctionForOnClickEvent");
    button->AddOnClickListener([] {});
    Frames(1);
    // The temporary tree lasts until the end of this statement, and `calls` is a copy, so it stays
    // valid afterwards.
    const Json calls = (*Entry(UiTree(0, {}), "Lock"))["calls"];
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["method"], "PlayButtonClickSound");
    // A scene call has no "code" key at all, so the test looks for the key instead of reading it.
    EXPECT_FALSE(calls[0].contains("code"));
    EXPECT_EQ(calls[1]["method"], "RewardFinalRemover.myFunctionForOnClickEvent");
    EXPECT_EQ(calls[1]["code"], true);
    // A listener added in code has no target object of its own, so the button's object is named.
    EXPECT_EQ(calls[1]["target"], "Lock");
    EXPECT_EQ(calls[2]["method"], nullptr) << "a listener added without a name still shows";
}

TEST_F(UiTreeTest, ALabelShowsItsText) {
    Make("Word", root)->AddComponent<UILabel>()->text = "seven";
    Frames(1);
    const Json tree = UiTree(0, {});
    const Json* e = Entry(tree, "Word");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["text"], "seven");
}

TEST_F(UiTreeTest, AButtonListsItsStateAndCallsWithTheirArguments) {
    GameObject* target = Make("Nav");
    GameObject* b = Widget("Next", {0, 0, 0}, 100, 100, 1, true);
    auto* button = b->GetComponent<UIButton>();
    button->isEnabled = false;
    // Three argument and target cases: a string is shown as it is, an object by its name, and a
    // null target or an empty value as null, with the call still listed.
    button->onClick = {{Ref<Object>(target), "PushPanel", Value{std::string("HandTap")}},
                       {Ref<Object>(target), "Pick", Value{Ref<Object>(b)}},
                       {Ref<Object>(nullptr), "Gone", Value{}}};
    Frames(1);
    const Json tree = UiTree(0, {});
    const Json* e = Entry(tree, "Next");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((*e)["enabled"], false);
    // The whole array is compared, so the order of the calls counts and an extra key in any of
    // them would fail the test.
    EXPECT_EQ((*e)["calls"], Json::parse(R"([{"target": "Nav", "method": "PushPanel", "arg": "HandTap"},
        {"target": "Nav", "method": "Pick", "arg": "Next"}, {"target": null, "method": "Gone", "arg": null}])"));
}

}  // namespace
}  // namespace zd::test
