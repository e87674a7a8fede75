/*
 * Follows a box that appears on the main menu for a limited time and offers the fourth girl. The
 * timing test steps through appearance, shrinking and disappearance, and the others check that an
 * unlocked girl keeps the box away and what a tap leads to. A tap fills the PendingUnlock record,
 * raises a flag on the box and one on the game manager, and opens the offer popup. From there,
 * cancelling clears both flags, while watching the video unlocks the girl. "SBOX_ITEMS" is 0 while
 * she is on offer and 1 once she is unlocked.
 */
#include "game/ads/surprize_box.h"

#include "engine/settings.h"
#include "game/ads/ads_fixture.h"
#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"
#include "ui/tween_scale.h"

using namespace zd;
using zd::test::AdsTest;

namespace {

class SurprizeBoxTest : public AdsTest {
  protected:
    void Launch() {
        QuitGame();
        Load(ServicesScene(R"(,{"name":"Box","components":[{"type":"SurprizeBox","fields":{
            "categoriesText":["Emma"],"categoriesTextures":["characters/4"]}},
            {"type":"TweenScale","enabled":false,"fields":{"from":[0,0,1],"to":[1,1,1],"duration":1}},
            {"type":"BoxCollider","fields":{"size":[160,160,0]}},{"type":"UIButton"}]})"));
        Frames(1);
        // The box is found by walking the scene's objects and kept as a Ref, so a test can go on
        // asking about it while it is inactive. Each launch replaces the Ref with the newest copy.
        for (GameObject* o : Engine::Get().scene.Objects())
            if (o->name == "Box") box = Ref<SurprizeBox>(o->GetComponent<SurprizeBox>());
        ASSERT_TRUE(box);
    }
    bool Shown() const { return box->gameObject()->activeSelf(); }
    Ref<SurprizeBox> box;
};

TEST_F(SurprizeBoxTest, TheBoxComesAtThreeSecondsShrinksAtTwentyThreeAndIsGoneAtTwentyFour) {
    Launch();
    EXPECT_EQ(Settings::GetInt("SBOX_ITEMS"), 0);
    struct Step {
        double until;
        bool shown;
        bool shrinking;
    };
    // Launch has already run one frame, so the count starts at 1/60 second. The steps give
    // absolute times, and each run covers only the difference from the step before.
    double t = 1.0 / 60;
    for (Step s :
         {Step{2.9, false, false}, Step{3.1, true, false}, Step{22.9, true, false}, Step{23.1, true, true},
          Step{23.9, true, true}, Step{24.1, false, true}, Step{60, false, true}}) {
        Run(s.until - t);
        t = s.until;
        EXPECT_EQ(Shown(), s.shown) << s.until;
        // The tween runs backwards to shrink the box and stays reversed after it has gone, which
        // is why the last steps still expect true. The step at 60 seconds shows that the box does
        // not come back.
        EXPECT_EQ(!box->GetComponent<TweenScale>()->isForward(), s.shrinking) << s.until;
    }
}

TEST_F(SurprizeBoxTest, WithTheGirlUnlockedTheBoxNeverComes) {
    // The first launch is needed to have a game manager whose girl can be unlocked. The second one
    // reads that unlock from the settings.
    Launch();
    GameManager::Instance()->charactersList[3]->SetLocked(false);
    Launch();
    EXPECT_EQ(Settings::GetInt("SBOX_ITEMS"), 1);
    Run(30);
    EXPECT_FALSE(Shown());
}

TEST_F(SurprizeBoxTest, ATapOffersTheGirlAndCancellingClearsBothFlags) {
    Launch();
    // At four seconds the box is on screen, having appeared at three.
    Run(4);
    box->OnSurprizeBoxClicked();
    PendingUnlock* holder = PendingUnlock::Instance();
    EXPECT_EQ(holder->itemToUnlock, GameManager::Instance()->charactersList[3]);
    EXPECT_EQ(holder->itemToUnlockText, "Emma");
    ASSERT_TRUE(holder->itemToUnlockTexture);
    EXPECT_EQ(Settings::GetInt("SBOX_ITEMS"), 0);
    EXPECT_EQ(Top(), GameState::UnlockOfferPopup);
    EXPECT_TRUE(GameManager::Instance()->onUnlockCharacterClicked);
    EXPECT_TRUE(box->surprizeBoxClick());
    TypeRegistry::Get().Call(*Nav()->CreatedPanel(GameState::UnlockOfferPopup), "OnCancelButtonClicked");
    EXPECT_FALSE(GameManager::Instance()->onUnlockCharacterClicked);
    EXPECT_FALSE(box->surprizeBoxClick());
    EXPECT_EQ(Top(), GameState::MainMenu);
}

TEST_F(SurprizeBoxTest, WatchingTheVideoGrantsTheGirlAndPutsTheBoxAway) {
    Launch();
    Run(4);
    box->OnSurprizeBoxClicked();
    Run(0.1);  // the popup starts
    TypeRegistry::Get().Call(*Nav()->CreatedPanel(GameState::UnlockOfferPopup), "OnWatchVideoButtonClicked");
    EXPECT_EQ(house->Screen().card, HouseAdScreen::Card::Rewarded);
    // The house advert's rewarded card needs about five seconds before the reward is granted.
    Run(5.2);
    EXPECT_FALSE(GameManager::Instance()->charactersList[3]->isLocked());
    EXPECT_EQ(Settings::GetInt("SBOX_ITEMS"), 1);
    EXPECT_FALSE(Shown());
}

}  // namespace
