// The character grid (locks, the slide in, the star burst, taps on entries) and the tap screen.
#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_fixture.h"
#include "game/screens/character_tap_screen.h"
#include "game/screens/selection_screen_panel.h"
#include "ui/tween_position.h"

using namespace zd;

namespace {

std::string Entry(int n) {
    return R"({"name": ")" + std::to_string(n) + R"(", "children": [{"name": "Lock"}]})";
}

class CharacterChoiceTest : public test::GameTest {
  protected:
    // Entry 4 sits directly under Grid while entries 1 to 3 are in Holder, so the path tells
    // whether the fourth girl has joined the grid: Grid/4 before, Grid/Holder/4 after. Grid itself
    // starts inactive and opens as the navigation controller's initial state.
    void StartGrid(bool emmaUnlocked, bool fromSurpriseBox = false) {
        Load(R"({"objects": [
          {"name": "GM", "tag": "GameManager", "components": [{"type": "GameManager"}]},
          {"name": "Grid", "active": false, "components": [{"type": "SelectionScreenPanel", "fields": {
             "state": "SelectionScene",
             "charactersInGrid": [{"ref": "Grid/Holder/1"}, {"ref": "Grid/Holder/2"}, {"ref": "Grid/Holder/3"},
                                  {"ref": "Grid/4"}],
             "characterTextures": ["characters/1", "characters/2", "characters/3", "characters/4"],
             "charGridTween": {"ref": "Grid/Holder"}, "starBurst": {"ref": "Grid/Burst"}}}],
           "children": [
             {"name": "Holder", "components": [{"type": "UIGrid", "fields": {"cellWidth": 300}},
               {"type": "TweenPosition", "enabled": false, "fields": {"duration": 0.5}}],
              "children": [)" +
             Entry(1) + "," + Entry(2) + "," + Entry(3) + R"(]},
             )" +
             Entry(4) + R"(,
             {"name": "Burst", "active": false}]},
          {"name": "Tap", "active": false, "components": [{"type": "CharacterTapScreen", "fields": {
             "state": "HandTap", "girls": [{"ref": "Tap/G1"}, {"ref": "Tap/G2"}, {"ref": "Tap/G3"}, {"ref": "Tap/G4"}]}}],
           "children": [{"name": "G1", "active": false}, {"name": "G2", "active": false},
                        {"name": "G3", "active": false}, {"name": "G4", "active": false}]},
          {"name": "Offer", "active": false, "components": [{"type": "BasePanel", "fields": {"state": "UnlockOfferPopup", "isPopup": true}}]},
          {"name": "Nav", "tag": "GameNavigationController", "components": [{"type": "GameNavigationController",
             "fields": {"mode": "Objects", "initialState": "SelectionScene",
                        "panels": [{"ref": "/Grid"}, {"ref": "/Tap"}, {"ref": "/Offer"}]}}]}]})");
        gm = GameManager::Instance();
        // Index 3 is the fourth girl, since the list counts from 0 and the entry names from 1.
        // This and the flag below must be set before Frames(2), during which the grid opens and
        // reads them; set later, they would miss the first layout.
        if (emmaUnlocked) gm->charactersList[3]->SetLocked(false);
        gm->onUnlockCharacterClicked = fromSurpriseBox;
        Frames(2);
        panel = GameObject::Find("Grid")->GetComponent<SelectionScreenPanel>();
        holder = GameObject::Find("Grid/Holder");
    }
    // Find skips inactive objects, so false means hidden as well as absent. A hidden entry can
    // still be reached through its parent's transform.
    static bool Shown(const char* path) { return GameObject::Find(path) != nullptr; }
    // The scene gives the tween only a duration, so the ends read here are the ones the panel
    // wrote.
    float SlideFrom() const { return holder->GetComponent<TweenPosition>()->from.x; }
    float SlideTo() const { return holder->GetComponent<TweenPosition>()->to.x; }
    GameManager* gm = nullptr;
    SelectionScreenPanel* panel = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(CharacterChoiceTest, AFreshStoreShowsThreeGirlsWithoutLocksAndSlidesInFromTheLeft) {
    StartGrid(false);
    for (const char* e : {"Grid/Holder/1", "Grid/Holder/2", "Grid/Holder/3"}) EXPECT_TRUE(Shown(e)) << e;
    for (const char* l : {"Grid/Holder/1/Lock", "Grid/Holder/2/Lock", "Grid/Holder/3/Lock"})
        EXPECT_FALSE(Shown(l));
    EXPECT_FALSE(Shown("Grid/4"));
    EXPECT_FALSE(Shown("Grid/Holder/4"));
    EXPECT_EQ(SlideFrom(), -1205);
    EXPECT_EQ(SlideTo(), 0);
    EXPECT_LT(holder->transform()->localPosition.x, -1000) << "the slide starts at the left";
    // Forty frames outlast the tween's 0.5 s, after which the holder must rest exactly on its end
    // value.
    Frames(40);
    EXPECT_EQ(holder->transform()->localPosition.x, 0);
}

TEST_F(CharacterChoiceTest, TheFourthGirlJoinsTheGridOnceUnlockedAndTheSurpriseBoxAddsABurstOnce) {
    struct Case {
        bool fromBox;
        float from, to;
        bool burst;
    };
    // Normally the row of four slides from -1804 to 0. Coming from the surprise box it runs the
    // other way, from 0 to -1804, which moves the row left towards the fourth girl, and the burst
    // shows.
    for (const Case& c : {Case{false, -1804, 0, false}, Case{true, 0, -1804, true}}) {
        // StartGrid loads a whole scene, so each pass starts on a reset engine with the types
        // registered again. The gm, panel and holder pointers of the pass before are stale until
        // StartGrid sets them.
        Engine::Get().Reset();
        RegisterGameTypes();
        StartGrid(true, c.fromBox);
        EXPECT_TRUE(Shown("Grid/Holder/4"));
        // Cells are 300 wide and the first is at 0, so the fourth is at 3 * 300 = 900.
        EXPECT_EQ(GameObject::Find("Grid/Holder/4")->transform()->localPosition.x, 900)
            << "laid out as the 4th cell";
        EXPECT_EQ(SlideFrom(), c.from);
        EXPECT_EQ(SlideTo(), c.to);
        EXPECT_EQ(Shown("Grid/Burst"), c.burst);
        // Opening the grid uses up the flag, so the second InitializeItems below takes the
        // ordinary slide even in the surprise-box case.
        EXPECT_FALSE(gm->onUnlockCharacterClicked);
        panel->InitializeItems();
        EXPECT_EQ(SlideFrom(), -1804) << "the burst happens once";
        EXPECT_EQ(SlideTo(), 0);
    }
}

TEST_F(CharacterChoiceTest, TappingAGirlChoosesHerAndTheTapScreenShowsHer) {
    StartGrid(false);
    panel->CharacterClicked(GameObject::Find("Grid/Holder/2"));
    EXPECT_EQ(gm->characterIndex, "2");
    GameNavigationController* nav = GameNavigationController::Instance();
    EXPECT_EQ(nav->NavigationStackPeek(), GameState::HandTap);
    Frames(1);
    EXPECT_TRUE(Shown("Tap/G2"));
    for (const char* g : {"Tap/G1", "Tap/G3", "Tap/G4"}) EXPECT_FALSE(Shown(g));
    GameObject::Find("Tap")->GetComponent<CharacterTapScreen>()->CharacterClicked();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "")) << "no hand-washing panel in this fixture";
}

TEST_F(CharacterChoiceTest, ALockedGirlIsOfferedForUnlocking) {
    StartGrid(false);
    // GameObject::Find would return null for the hidden entry, so it is fetched through Grid's
    // transform, which also finds inactive children.
    panel->CharacterClicked(GameObject::Find("Grid")->transform()->Find("4")->gameObject());
    PendingUnlock* pending = PendingUnlock::Instance();
    EXPECT_EQ(pending->itemToUnlock, gm->charactersList[3]);
    EXPECT_EQ(pending->itemToUnlockText, "Emma");
    EXPECT_NE(pending->itemToUnlockTexture, nullptr);
    EXPECT_EQ(GameNavigationController::Instance()->NavigationStackPeek(), GameState::UnlockOfferPopup);
    EXPECT_TRUE(gm->characterIndex.empty());
}

TEST_F(CharacterChoiceTest, AnEntryNotNamedOneToFourStopsAfterTheClick) {
    StartGrid(false);
    // These cover both sides of the range, words, the empty name, and 2x, which begins with a
    // valid digit but must be refused as a whole.
    for (const char* name : {"0", "5", "two", "", "2x", "-1"}) {
        GameObject* bad = GameObject::Create(name);
        // Clearing the log first ties the message found below to this name and not to the one
        // before.
        Log::Clear();
        panel->CharacterClicked(bad);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "is not a character number from 1 to 4")) << name;
        EXPECT_TRUE(gm->characterIndex.empty()) << name;
        EXPECT_EQ(GameNavigationController::Instance()->NavigationStackPeek(), GameState::SelectionScene)
            << name;
    }
}

}  // namespace
