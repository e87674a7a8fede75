// The hand-washing screen: the table's order, the four tools' steps of contact, the end of each step
// and the bad inputs the screen must survive.
#include "engine/audio.h"
#include "game/core/game_manager.h"
#include "game/game_fixture.h"
#include "game/screens/apply_washing_material.h"
#include "game/screens/emit_shine_particles.h"
#include "game/screens/hand_wash_panel.h"
#include "ui/tween_alpha.h"
#include "ui/tween_position.h"
#include "ui/tween_scale.h"
#include "ui/ui_button.h"
#include "ui/ui_texture.h"

using namespace zd;

namespace {

// The index is the tool number throughout this test: 0 soap, 1 shower, 2 towel, 3 cream.
// ScreenTool() puts kTags[k] on the working copy of tool k, so a change of order here would give
// the wrong behaviour to the containers S0 to S3.
const char* kTags[] = {"SoapOnScreen", "ShowerOnScreen", "TowelOnScreen", "CreamOnScreen"};

// Builds the table holder of tool k. The holder's name is the bare number because the panel reads
// the tool number from it, so it must stay a plain digit. The holder's tweens and the glow's tween
// start switched off, so a test that finds one running knows the panel started it. The tool starts
// at scale 1.2 so that a reset to 1 can be seen, and the empty A and B put Glow fourth among the
// children.
std::string Holder(int k) {
    return R"({"name": ")" + std::to_string(k) +
           R"(", "components": [{"type": "TweenScale", "enabled": false},
        {"type": "TweenPosition", "enabled": false}], "children": [
        {"name": "Tool", "components": [{"type": "UIButton"}, {"type": "TweenScale", "fields": {"style": "PingPong"}}],
         "scale": [1.2, 1.2, 1]},
        {"name": "A"}, {"name": "B"},
        {"name": "Glow", "components": [{"type": "UISprite"}, {"type": "TweenAlpha", "enabled": false}]}]})";
}

// Builds the working copy of tool k inside an inactive container, which the panel has to activate.
// Its trigger is 100 units wide and sits at the centre, inside the 300-unit overlays of the hand,
// so a pressed tool is in contact without being moved. The paths in the refs must match the names
// that StartWash() gives the rings, the overlays and the next button.
std::string ScreenTool(int k) {
    return R"({"name": "S)" + std::to_string(k) +
           R"(", "active": false, "children": [{"name": "Tool", "tag": ")" + kTags[k] +
           R"(", "components": [{"type": "UITexture"}, {"type": "BoxCollider", "fields": {"size": [100, 100, 0], "isTrigger": true}},
        {"type": "ApplyWashingMAterial", "fields": {"greyCircles": [{"ref": "Wash/R0"}, {"ref": "Wash/R1"}, {"ref": "Wash/R2"}, {"ref": "Wash/R3"}],
         "WaterDropsTexture": {"ref": "Wash/Hand/Drops"}, "DirtTexture": {"ref": "Wash/Hand/Dirt"},
         "nextButtonScale": {"ref": "Wash/Next"}}}]}]})";
}

// Builds one layer of the hand, with its own tag and collider so that tools can tell the layers
// apart. The alpha is its starting state: Dirt begins at 1 and is washed off, while Foam, Drops
// and Cream begin at 0 and have to be brought up by a tool.
std::string Overlay(const char* name, const char* tag, float alpha) {
    return R"({"name": ")" + std::string(name) + R"(", "tag": ")" + tag +
           R"(", "components": [{"type": "UITexture", "fields": {"color": [1, 1, 1, )" +
           std::to_string(alpha) + R"(]}}, {"type": "BoxCollider", "fields": {"size": [300, 300, 0]}}]})";
}

// Builds the whole washing screen as one JSON scene and offers short ways to read it by path.
// Tests take a tool with TakeTool(), run contact with Steps() and then look at alphas, rings and
// the table sequence.
class HandWashTest : public test::GameTest {
  protected:
    // The character is spliced in as text and selects the skin of the hand; a number without a
    // picture is a valid input here.
    void StartWash(const std::string& character = "2") {
        std::string rings, holders, tools;
        for (int k = 0; k < 4; ++k) {
            // Every ring ends in a comma because the Hand object follows the rings in the children
            // list. The tools below begin with one because they follow Shine, and the holders,
            // which stand alone in their list, get commas just between them. Moving a group in the
            // scene means moving its commas too.
            rings += R"({"name": "R)" + std::to_string(k) + R"(", "components": [{"type": "UITexture"}]},)";
            holders += (k ? "," : "") + Holder(k);
            tools += "," + ScreenTool(k);
        }
        Load(R"({"objects": [
          {"name": "GM", "tag": "GameManager", "components": [{"type": "GameManager", "fields": {"characterIndex": ")" +
             character + R"("}}]},
          {"name": "Wash", "components": [{"type": "HandWashPanel", "fields": {"state": "HandWashPanel",
             "handTxt": {"ref": "Wash/Hand"}, "nextButton": {"ref": "Wash/Next"},
             "screenItems": [{"ref": "Wash/S0"}, {"ref": "Wash/S1"}, {"ref": "Wash/S2"}, {"ref": "Wash/S3"}],
             "tableItems": [{"ref": "Wash/Table/0/Tool"}, {"ref": "Wash/Table/1/Tool"}, {"ref": "Wash/Table/2/Tool"},
                            {"ref": "Wash/Table/3/Tool"}]}}],
           "children": [)" +
             rings + R"(
             {"name": "Hand", "components": [{"type": "UITexture"}], "children": [)" +
             Overlay("Dirt", "Untagged", 1) + "," + Overlay("Foam", "Soap", 0) + "," +
             Overlay("Drops", "WaterDrops", 0) + "," + Overlay("Cream", "Cream", 0) + R"(]},
             {"name": "Table", "position": [0, -1000], "children": [)" +
             holders + R"(]},
             {"name": "Next", "active": false, "components": [{"type": "TweenScale", "enabled": false}]},
             {"name": "Shine", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/popup"}},
                                              {"type": "EmitShineParticles"}]})" +
             tools + R"(]}]})");
        // The frame runs the panel's start-up, which sets the hand's picture and the table's
        // buttons; the tests read both straight after this call.
        Frames(1);
        gm = GameManager::Instance();
        panel = GameObject::Find("Wash")->GetComponent<HandWashPanel>();
    }
    // Find() passes over inactive objects, so the tests use a null result to mean that a container
    // or button is hidden. W(), Ring() and Enabled() dereference the result and therefore need an
    // active object.
    static GameObject* Obj(const std::string& p) { return GameObject::Find(p); }
    static UIWidget* W(const std::string& p) { return Obj(p)->GetComponent<UIWidget>(); }
    // Reads how much of ring k is left: 1 is untouched and 0 is finished.
    static float Ring(int k) {
        return Obj("Wash/R" + std::to_string(k))->GetComponent<UITexture>()->fillAmount();
    }
    static bool Enabled(int k) {
        return Obj("Wash/Table/" + std::to_string(k) + "/Tool")->GetComponent<UIButton>()->isEnabled;
    }
    /// Takes tool k from the table and presses it on the hand.
    ApplyWashingMAterial* TakeTool(int k) {
        // The click has to come first, since it activates the container; before that, the path on
        // the next line would find nothing.
        panel->TableItemClicked(Obj("Wash/Table/" + std::to_string(k) + "/Tool"));
        auto* tool = Obj("Wash/S" + std::to_string(k) + "/Tool")->GetComponent<ApplyWashingMAterial>();
        Frames(1);  // its Start
        // Pressed after the frame, so the steps of contact are counted from the caller's first
        // Steps() call.
        tool->OnPress(true);
        return tool;
    }
    // Steps the physics directly without running frames, which makes n calls exactly n steps of
    // contact and lets a test stop one step before a tool ends.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().physics.Step();
    }
    GameManager* gm = nullptr;
    HandWashPanel* panel = nullptr;
};

TEST_F(HandWashTest, TheScreenStartsAtTheSoapWithTheGirlsHand) {
    StartWash();
    EXPECT_EQ(gm->washingTableSequence, 0);
    auto* hand = Obj("Wash/Hand")->GetComponent<UITexture>();
    ASSERT_NE(hand->mainTexture, nullptr);
    EXPECT_EQ(hand->width(), 482);
    EXPECT_EQ(hand->height(), 602);
    // Comparing the four flags as one vector prints the whole table on a failure, not just the
    // first wrong button.
    EXPECT_EQ((std::vector<bool>{Enabled(0), Enabled(1), Enabled(2), Enabled(3)}),
              (std::vector<bool>{true, false, false, false}));
    // Holder() does not switch this tween off, unlike the others, so finding it off shows that the
    // panel did it.
    EXPECT_FALSE(Obj("Wash/Table/0/Tool")->GetComponent<TweenScale>()->enabled());
}

TEST_F(HandWashTest, AMissingSkinLeavesTheHandWithoutATexture) {
    StartWash("9");
    EXPECT_EQ(Obj("Wash/Hand")->GetComponent<UITexture>()->mainTexture, nullptr);
    EXPECT_TRUE(Enabled(0)) << "the washing still works";
}

TEST_F(HandWashTest, TakingAToolShowsItsWorkingCopyAndMarksItsHolder) {
    StartWash();
    TakeTool(0);
    EXPECT_NE(Obj("Wash/S0/Tool"), nullptr);
    EXPECT_TRUE(Obj("Wash/Table/0")->GetComponent<TweenScale>()->enabled());
    // The holder gave the tool a scale of 1.2, so this holds only if taking the tool resets it.
    EXPECT_EQ(Obj("Wash/Table/0/Tool")->transform()->localScale, Vector3::one());
    EXPECT_TRUE(Obj("Wash/Table/0/Glow")->GetComponent<TweenAlpha>()->enabled());
}

TEST_F(HandWashTest, AHolderNotNamedByANumberChangesNothing) {
    StartWash();
    // Both pointers are fetched before the renaming, because the path through "0" stops working
    // once the holder has another name.
    GameObject* holder = Obj("Wash/Table/0");
    GameObject* tool = Obj("Wash/Table/0/Tool");
    // One name for each way to fail: no digits, empty, a number past the last tool (3), a negative
    // number, and a digit followed by other text, which a lenient parser would read as 1.
    for (const char* name : {"x", "", "7", "-1", "1a"}) {
        holder->name = name;
        // Cleared on each pass so that the error of an earlier name cannot satisfy the check for
        // this one.
        Log::Clear();
        panel->TableItemListner(holder, tool);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is not a tool number")) << name;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Obj("Wash/S" + std::to_string(k)), nullptr) << name;
        EXPECT_FALSE(holder->GetComponent<TweenScale>()->enabled()) << name;
    }
}

TEST_F(HandWashTest, EachToolEndsOnItsStepOfContactAndHandsOnToTheNext) {
    StartWash();
    // The tool and the step it ends on: the towel dries the shower's 201 steps of drops; the cream
    // spreads for 100 steps (the 100th also rubs in) and rubs in for 99 more.
    struct Case {
        int tool;
        int endsOn;
    };
    // The order matters: all four tools work on the same hand, and the towel needs the drops left
    // by the shower. A change to the shower's step count therefore moves the towel's end as well.
    const Case cases[] = {{0, 200}, {1, 201}, {2, 201}, {3, 199}};
    for (const Case& c : cases) {
        const std::string container = "Wash/S" + std::to_string(c.tool);
        TakeTool(c.tool);
        // Stops one step short, checks that nothing has ended, then takes the last step. For the
        // soap that is 199 steps with the sequence still 0, and the 200th makes it 1, so ending
        // too early and ending too late both fail.
        Steps(c.endsOn - 1);
        ASSERT_EQ(gm->washingTableSequence, c.tool) << "tool " << c.tool;
        ASSERT_NE(Obj(container), nullptr) << "tool " << c.tool;
        Steps(1);
        EXPECT_EQ(gm->washingTableSequence, c.tool + 1) << "tool " << c.tool;
        EXPECT_EQ(Obj(container), nullptr) << "the tool leaves the screen";
        EXPECT_TRUE(Obj("Wash/Shine")->GetComponent<AudioSource>()->isPlaying()) << "tool " << c.tool;
        // From the second tool on, the round before left this tween running, so this shows that
        // the finished holder is switched off again.
        EXPECT_FALSE(Obj("Wash/Table/" + std::to_string(c.tool))->GetComponent<TweenPosition>()->enabled());
        if (c.tool < 3) {
            EXPECT_TRUE(Enabled(c.tool + 1));
            EXPECT_FALSE(Enabled(c.tool));
            EXPECT_TRUE(
                Obj("Wash/Table/" + std::to_string(c.tool + 1))->GetComponent<TweenPosition>()->enabled());
        }
        EXPECT_NEAR(Ring(c.tool), 0.0f, 0.001f) << "tool " << c.tool;
        EXPECT_GE(Ring(c.tool), 0.0f) << "rings stop at 0 although the steps keep subtracting";
    }
    EXPECT_LT(W("Wash/Hand/Dirt")->alpha(), 0.001f) << "the dirt is gone (and may sit just below 0)";
    EXPECT_FALSE(Enabled(3));
    ASSERT_NE(Obj("Wash/Next"), nullptr);
    EXPECT_TRUE(Obj("Wash/Next")->GetComponent<TweenScale>()->enabled()) << "the next button pops in";
    // At 60 frames a second 1.5 s is 90 frames; the other five are slack.
    Frames(95);
    EXPECT_FALSE(Obj("Wash/Shine")->GetComponent<AudioSource>()->isPlaying()) << "the sparkle lasts 1.5 s";
}

TEST_F(HandWashTest, ReleasingTheCreamWhileRubbingInKeepsThePhase) {
    StartWash();
    // Jumps straight to the cream, so the three earlier tools need not be played through.
    gm->washingTableSequence = 3;
    ApplyWashingMAterial* cream = TakeTool(3);
    // 100 steps spread the cream and 20 more are inside the rubbing in, well short of the end at
    // step 199. That puts the release in the middle of the second phase, where check is 1.
    Steps(120);
    ASSERT_EQ(cream->check, 1);
    const float rubbed = W("Wash/Hand/Cream")->alpha();
    cream->OnPress(false);
    Steps(10);
    EXPECT_EQ(W("Wash/Hand/Cream")->alpha(), rubbed) << "a released tool changes nothing";
    cream->OnPress(true);
    Steps(1);
    EXPECT_EQ(cream->check, 1);
    EXPECT_LT(W("Wash/Hand/Cream")->alpha(), rubbed) << "pressing again rubs in; it does not spread again";
}

TEST_F(HandWashTest, APressedToolAwayFromTheHandOrTheWrongOverlayChangesNothing) {
    StartWash();
    TakeTool(1);  // the shower, although the soap is next: order is the table's business
    // The shower acts where there is foam. Without the tag it still touches the same collider, so
    // this separates the test of the tag from the test of contact.
    Obj("Wash/Hand/Foam")->tag = "Untagged";
    Steps(5);
    EXPECT_EQ(W("Wash/Hand/Drops")->alpha(), 0);
    // The tag is put back first, so that distance is the one remaining reason for the shower to do
    // nothing. At x 2000 its 100-unit trigger is far outside the overlays, which end at 150.
    Obj("Wash/Hand/Foam")->tag = "Soap";
    Obj("Wash/S1/Tool")->transform()->localPosition = {2000, 0, 0};
    Steps(5);
    EXPECT_EQ(W("Wash/Hand/Drops")->alpha(), 0);
    EXPECT_EQ(Ring(1), 1.0f);
}

}  // namespace
