// The two reset popups over the whole-hand screen, and the way from that screen to the character
// grid, through the real panel stack.
#include "engine/scene.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_fixture.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/reset_finger_confirmation_popup.h"
#include "game/screens/reset_hand_confirmation_popup.h"

namespace zd::test {
namespace {

// A small navigation scene. The five panels are templates that the controller creates when their
// state is pushed, and its "panels" refs 1 to 5 point at the ids of their panel components. Ids 10
// and 11 are objects inside the hand screen, used by the studio. The gem container starts with one
// gem, so that a reset has something to remove, and the two reset panels are marked as popups so
// that the screen below stays visible.
constexpr const char* kScene = R"({"objects":[
  {"name":"Camera","tag":"Camera","components":[{"type":"Camera"}]},
  {"name":"GM","tag":"GameManager","components":[{"type":"GameManager"}]},
  {"name":"menu","template":true,"components":[{"id":1,"type":"BasePanel","fields":{"state":"MainMenu"}}]},
  {"name":"grid","template":true,"components":[{"id":2,"type":"BasePanel","fields":{"state":"SelectionScene"}}]},
  {"name":"hand","template":true,"components":[{"id":3,"type":"HandDecorationPanel","fields":{"state":"HandDecorationPanel"}}],
   "children":[{"name":"Studio","components":[{"type":"IsolatedFingerPanel","fields":{
       "daubix":{"ref":10},"gemContainerParent":{"ref":11}}}],
     "children":[{"id":10,"name":"Painter"},
                 {"id":11,"name":"GemParent","children":[{"name":"GemContainer","children":[{"name":"gem"}]}]}]}]},
  {"name":"fingerReset","template":true,"components":[{"id":4,"type":"ResetFingerConfirmationPopup",
     "fields":{"state":"FingerResetPopup","isPopup":true}}]},
  {"name":"handReset","template":true,"components":[{"id":5,"type":"ResetHandConfirmationPopup",
     "fields":{"state":"HandResetPopup","isPopup":true}}]},
  {"name":"Nav","tag":"GameNavigationController","components":[{"type":"GameNavigationController",
     "fields":{"mode":"Templates","initialState":"MainMenu",
       "panels":[{"ref":1},{"ref":2},{"ref":3},{"ref":4},{"ref":5}]}}]}]})";

// Drives the real navigation controller, starting from the main menu. Panels are looked up again
// through the controller at each use, because a reset can replace the hand screen with a new
// object.
class ResetPopupsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Load(kScene);
        Frames(1);
        nav = GameNavigationController::Instance();
    }
    // The cast is unchecked and relies on the scene pairing this state with this class. A panel
    // that has not been created stays null through the cast, but Studio() dereferences the result
    // and needs the hand screen to exist.
    HandDecorationPanel* Hand() const {
        return static_cast<HandDecorationPanel*>(nav->CreatedPanel(GameState::HandDecorationPanel));
    }
    IsolatedFingerPanel* Studio() const {
        return Hand()->gameObject()->GetComponentInChildren<IsolatedFingerPanel>();
    }
    // Returns the panel on top of the stack as the type the caller names, so the caller must know
    // which popup is open; a wrong type would not be noticed by the cast.
    template <class Popup>
    Popup* Top() const {
        return static_cast<Popup*>(nav->CreatedPanel(nav->NavigationStackPeek()));
    }
    GameNavigationController* nav = nullptr;
};

TEST_F(ResetPopupsTest, TheFingerPopupKeepsTheStudioBelowAndSwitchesPaintingBackOn) {
    struct Case {
        bool yes;
        int decorationsLeft;
    };
    // "No" must leave the one gem of the scene and "yes" must remove it; everything else is
    // expected to be the same for both answers.
    for (const Case c : {Case{false, 1}, Case{true, 0}}) {
        nav->PushPanel(GameState::HandDecorationPanel);
        Frames(1);
        IsolatedFingerPanel* studio = Studio();
        studio->OnResetFingerClicked();
        EXPECT_EQ(nav->NavigationStackPeek(), GameState::FingerResetPopup);
        // Painting is off while the popup is open and must come back on after either answer, which
        // is checked again below.
        EXPECT_FALSE(studio->daubix->activeSelf());
        EXPECT_TRUE(studio->gameObject()->activeInHierarchy()) << "a popup: the studio stays up";

        auto* popup = Top<ResetFingerConfirmationPopup>();
        ASSERT_NE(popup, nullptr);
        c.yes ? popup->OnYesButtonClicked() : popup->OnNoButtonClicked();
        Frames(1);
        EXPECT_EQ(nav->NavigationStackPeek(), GameState::HandDecorationPanel);
        EXPECT_EQ(Studio(), studio) << "the same screen, its work kept";
        EXPECT_TRUE(studio->daubix->activeSelf());
        // Child 0 is GemContainer. The gems are counted inside it, since the container itself has
        // to survive the reset.
        EXPECT_EQ(studio->gemContainerParent->transform()->GetChild(0)->childCount(), c.decorationsLeft);
        // Leaves the hand screen, so the next case pushes it onto the main menu again.
        nav->PopMenu();
        Frames(1);
    }
}

TEST_F(ResetPopupsTest, TheHandPopupRestartsTheScreenOnYesAndOnlyClosesOnNo) {
    nav->PushPanel(GameState::HandDecorationPanel);
    Frames(1);
    HandDecorationPanel* before = Hand();
    // Marks this instance: a new screen has finger 0, so the value tells a restart from a screen
    // that was just uncovered again.
    before->fingerNumber = 3;
    before->ResetHand();
    Top<ResetHandConfirmationPopup>()->OnNoButtonClicked();
    Frames(1);
    EXPECT_EQ(Hand(), before);

    before->ResetHand();
    Top<ResetHandConfirmationPopup>()->OnYesButtonClicked();
    Frames(1);
    // The whole stack is compared, which also catches a popup left open or a second hand screen
    // pushed on top of the old one.
    EXPECT_EQ(nav->navigationStack(),
              (std::vector<GameState>{GameState::MainMenu, GameState::HandDecorationPanel}));
    ASSERT_NE(Hand(), nullptr);
    // After the restart the old pointer is good for comparison only; its object may be gone.
    EXPECT_NE(Hand(), before);
    EXPECT_EQ(Hand()->fingerNumber, 0) << "a fresh, undressed hand";
}

TEST_F(ResetPopupsTest, NavigateToSelectionLandsOnTheGridEitherWay) {
    using S = GameState;
    struct Case {
        std::vector<S> pushes;
    };
    // From the grid the way back is a pop; from the main menu's play button the grid was never
    // shown, so it is pushed over the main menu.
    for (const Case& c :
         {Case{{S::SelectionScene, S::HandDecorationPanel}}, Case{{S::HandDecorationPanel}}}) {
        // The first case stands at main menu, grid, hand, so dropping the hand is enough. The
        // second stands at main menu, hand, and has to swap the hand for the grid. Both must end
        // at main menu, grid.
        for (S s : c.pushes) nav->PushPanel(s);
        Frames(1);
        Hand()->NavigateToSelection();
        Frames(1);
        EXPECT_EQ(nav->navigationStack(), (std::vector<S>{S::MainMenu, S::SelectionScene}));
        EXPECT_NE(nav->CreatedPanel(S::SelectionScene), nullptr);
        // Takes the grid off again, so the next case starts from the main menu alone.
        nav->PopMenuToState(S::MainMenu);
    }
}

}  // namespace
}  // namespace zd::test
