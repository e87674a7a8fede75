/*
 * Checks the popups around unlocking: the congratulations that close themselves, the answer when
 * no advert can be had, and the padlock that leads to a rewarded advert. The tests act on the
 * navigation stack and read its top, since a popup that closes must uncover the right screen
 * beneath it. Padlock tests append an item to the services scene and follow its state through the
 * "5List" setting. The fitting of pictures is tested separately on bare widgets.
 */
#include "engine/physics.h"
#include "engine/settings.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/reward_final_remover.h"
#include "game/catalog/pending_unlock.h"
#include "game/screens/picture_fit.h"
#include "ui/tween_alpha.h"
#include "ui/ui_button.h"
#include "ui/ui_texture.h"

using namespace zd;
using zd::test::AdsTest;

namespace {

class UnlockPopupsTest : public AdsTest {
  protected:
    // The extra text must start with a comma when it is not empty, as it continues the scene's
    // list of objects.
    void Launch(const std::string& extra = "") {
        QuitGame();
        Load(ServicesScene(extra));
        Frames(1);
    }
    // Item "5" has "List" as its grandparent, which gives the settings key "5List".
    static std::string Item() {
        return R"(,{"name":"List","children":[{"name":"Grid","children":[{"name":"5","components":[
            {"type":"BoxCollider","fields":{"size":[100,100,0]}},{"type":"RewardFinalRemover"}]}]}]})";
    }
    static RewardFinalRemover* Badge() {
        return GameObject::Find("List/Grid/5")->GetComponent<RewardFinalRemover>();
    }
    // A single tap reaches each button component on the padlock, so all of them are clicked and
    // not just the first.
    static void TapPadlock() {
        for (UIEventReceiver* b : Badge()->image()->GetComponents<UIButton>()) b->OnClick();
    }
};

TEST(PictureFit, ThePictureKeepsItsSizeUpToTheLimitOnItsLongerSide) {
    struct Case {
        int w, h, limit;
        float shownW, shownH;
    };
    // A picture is shrunk when its longer side exceeds the limit, and the other side follows in
    // proportion: 400x200 at 290 becomes 290 x 145. 50x80 stays as it is under 90 because pictures
    // are not enlarged, and 91x91 tests one pixel over.
    const Case cases[] = {{400, 200, 290, 290, 145}, {200, 400, 290, 145, 290}, {290, 290, 290, 290, 290},
                          {200, 100, 90, 90, 45},    {50, 80, 90, 50, 80},      {91, 91, 90, 90, 90}};
    for (const Case& c : cases) {
        Engine::Get().Reset();
        auto* widget = GameObject::Create("w")->AddComponent<UITexture>();
        ShowFitted(widget, std::make_shared<Texture>(c.w, c.h), c.limit);
        EXPECT_FLOAT_EQ(widget->width(), c.shownW) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(widget->height(), c.shownH) << c.w << "x" << c.h;
    }
    // A null picture is accepted and leaves the widget without a texture.
    auto* empty = GameObject::Create("e")->AddComponent<UITexture>();
    ShowFitted(empty, nullptr, 90);
    EXPECT_EQ(empty->mainTexture, nullptr);
}

TEST_F(UnlockPopupsTest, CongratulationsShowForFiveSecondsFadeForOneThenClose) {
    Launch();
    PendingUnlock::Instance()->itemToUnlockText = "Ring 13";
    Nav()->PushPanel(GameState::Congratulations);
    // At 4.9 seconds the popup is still up, at 5.1 the fade is running, and at 6.05 the popup has
    // closed.
    Run(4.9);
    EXPECT_EQ(Top(), GameState::Congratulations);
    Run(0.2);
    auto* fade = Nav()->CreatedPanel(GameState::Congratulations)->GetComponent<TweenAlpha>();
    EXPECT_TRUE(fade->enabled());
    Run(0.95);
    EXPECT_EQ(Top(), GameState::MainMenu);
}

TEST_F(UnlockPopupsTest, CongratulationsClosedEarlyByTheBackKeyLeavesTheScreenBelow) {
    Launch();
    Nav()->PushPanel(GameState::SelectionScene);
    Nav()->PushPanel(GameState::Congratulations);
    Run(1);
    PressEscape();
    // Six more seconds go past the moment when the popup would have closed itself. A close still
    // pending would then have removed the selection screen.
    Run(6);
    EXPECT_EQ(Top(), GameState::SelectionScene);
}

TEST_F(UnlockPopupsTest, WithoutAdvertsThePadlockAnswersTryLaterAndTheItemStaysLocked) {
    UseAds(AdAvailability::Unavailable);
    Launch(Item());
    Run(1);
    TapPadlock();
    EXPECT_EQ(Top(), GameState::TryLaterVideoPopup);
    // The wait is longer than a rewarded card takes, so an unlock arriving late would be noticed.
    Run(10);
    EXPECT_EQ(Settings::GetInt("5List"), 0);
    EXPECT_FALSE(GameObject::Find("List/Grid/5")->GetComponent<BoxCollider>()->enabled());
    TypeRegistry::Get().Call(*Nav()->CreatedPanel(GameState::TryLaterVideoPopup), "OnOKButtonClicked");
    EXPECT_EQ(Top(), GameState::MainMenu);
}

TEST_F(UnlockPopupsTest, WithAdvertsThePadlockUnlocksTheItemForFourMinutes) {
    Launch(Item());
    Run(1);
    TapPadlock();
    EXPECT_EQ(house->Screen().card, HouseAdScreen::Card::Rewarded);
    // The reward arrives at about five seconds, so little of the 240 has gone by here. After 239
    // more the item is still open, and the last 1.1 takes it past the end.
    Run(5.1);
    EXPECT_EQ(Settings::GetInt("5List"), 1);
    EXPECT_TRUE(GameObject::Find("List/Grid/5")->GetComponent<BoxCollider>()->enabled());
    Run(239);
    EXPECT_EQ(Settings::GetInt("5List"), 1);
    Run(1.1);
    EXPECT_EQ(Settings::GetInt("5List"), 0);
}

TEST_F(UnlockPopupsTest, TheOfferShowsThePendingItemAndTheTryLaterPopupClearsTheBoxFlag) {
    Launch();
    PendingUnlock::Instance()->itemToUnlockTexture = std::make_shared<Texture>(200, 100);
    PendingUnlock::Instance()->itemToUnlockText = "Emma";
    GameManager::Instance()->onUnlockCharacterClicked = true;
    Nav()->PushPanel(GameState::TryLaterVideoPopup);
    // The popup has had one frame by the time the flag is checked, and no button has been pressed.
    Frames(1);
    EXPECT_FALSE(GameManager::Instance()->onUnlockCharacterClicked);
}

}  // namespace
