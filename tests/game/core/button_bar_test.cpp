// The button bar piece on a screen: the fan, its re-arming, folding when the screen goes, the sound
// button's picture, and the Setting handlers behind home, replay and the master sound.
#include "game/core/base_buttons_menu.h"
#include "game/core/setting.h"
#include "ui/tween_position.h"
#include "ui/ui_button.h"
#include "ui/ui_sprite.h"
#include "way_in_fixture.h"

using namespace zd;

namespace {

// Puts one bar under the menu for each test and keeps pointers to its two scripts. The base SetUp
// has to run before StartScene, and the pointers can only be looked up once the scene exists.
class ButtonBarTest : public test::WayInTest {
  protected:
    void SetUp() override {
        WayInTest::SetUp();
        StartScene(R"({"piece": "scene/pieces/button_bar", "name": "Bar"})");
        bar = Obj("Menu/Bar")->GetComponent<BaseButtonsMenu>();
        setting = Obj("Menu/Bar")->GetComponent<Setting>();
    }
    // Calls the button's handler directly, so no pointer position or collider takes part in the
    // press.
    static void Click(const char* path) { Obj(path)->GetComponent<UIButton>()->OnClick(); }
    // Both conditions are needed: a tween that has just begun folding still has a factor near 1,
    // and one that has just begun fanning out already runs forward.
    static bool FannedOut(const char* path) {
        auto* move = Obj(path)->GetComponent<TweenPosition>();
        return move->isForward() && move->tweenFactor() > 0.99f;
    }
    // The handler writes this line for a press it accepts, so the count shows how many presses
    // took effect.
    int MenuClickLines() const {
        return static_cast<int>(InfoLinesStartingWith("Menu Button Clicked").size());
    }
    BaseButtonsMenu* bar = nullptr;
    Setting* setting = nullptr;
};

// The first press disarms the menu button until its tween ends, so the second leaves the fan open
// and the log at one line. After 40 frames the tween has finished and re-armed the button, and the
// next press folds the fan back.
TEST_F(ButtonBarTest, TheMenuFansOutOncePerPressAndIsArmedAgainByItsTween) {
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(Obj("Menu/Bar/Next")) << "next and back are hidden unless the screen asks for them";
    Click("Menu/Bar/Menu");
    Click("Menu/Bar/Menu");  // before the menu's tween re-arms it: ignored
    EXPECT_TRUE(bar->isMenuExpanded);
    EXPECT_EQ(MenuClickLines(), 1);
    Frames(40);
    for (const char* b : {"Menu/Bar/Home", "Menu/Bar/Replay", "Menu/Bar/Sound"})
        EXPECT_TRUE(FannedOut(b)) << b;
    EXPECT_TRUE(bar->isEnable) << "the menu button's tween calls toogleEnable when it ends";
    Click("Menu/Bar/Menu");
    Frames(40);
    EXPECT_FALSE(bar->isMenuExpanded);
    // Folded means that the button lies exactly on the menu button, not merely that the flag is
    // clear.
    EXPECT_EQ(Obj("Menu/Bar/Home")->transform()->localPosition,
              Obj("Menu/Bar/Menu")->transform()->localPosition);
}

// No frames run here, so the menu button's tween can't end and re-arm it; the test calls
// toogleEnable by hand instead. Pushing a screen hides the menu, which folds the fan only if the
// button is armed at that moment.
TEST_F(ButtonBarTest, LeavingTheScreenFoldsTheFanOnlyWhenTheMenuIsArmed) {
    bar->OnMenuButtonClicked();
    bar->toogleEnable();
    nav->PushPanel(GameState::HandWashPanel);
    EXPECT_FALSE(bar->isMenuExpanded);
    nav->PopMenu();
    bar->toogleEnable();
    bar->OnMenuButtonClicked();  // fans out and disarms
    nav->PushPanel(GameState::HandWashPanel);
    EXPECT_TRUE(bar->isMenuExpanded) << "with isEnable clear the fan stays out";
}

// The first click must mute and the second restore, so the flag has to start clear. The button
// holds a sprite name for each of its states, and all four must change along with the sprite, or
// the old picture would return on the next hover or press.
TEST_F(ButtonBarTest, TheSoundButtonFlipsTheFlagAndEveryPictureOfTheButton) {
    for (bool paused : {true, false}) {
        bar->OnSoundButtonClicked();
        EXPECT_EQ(gm->isSoundPaused, paused);
        const std::string want = paused ? "button_mute" : "button_sound";
        GameObject* sound = Obj("Menu/Bar/Sound");
        EXPECT_EQ(sound->GetComponent<UISprite>()->spriteName, want);
        auto* b = sound->GetComponent<UIButton>();
        for (const std::string* s :
             {&b->normalSprite, &b->hoverSprite, &b->pressedSprite, &b->disabledSprite})
            EXPECT_EQ(*s, want);
    }
}

TEST_F(ButtonBarTest, AFreshBarShowsTheMutedPictureWhileTheFlagIsSet) {
    // Set before the copy is made, because the copy picks its picture when it starts in the
    // following frame.
    gm->isSoundPaused = true;
    nav->PopMenuToState(GameState::MainMenu);  // hides and shows the menu: a fresh start for nothing
    GameObject* second = GameObject::Create("Second");
    Scene::Current().Instantiate(Obj("Menu/Bar"), second->transform());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Second/Bar(Clone)/Sound")->GetComponent<UISprite>()->spriteName,
              "button_mute");
}

TEST_F(ButtonBarTest, HomeAndReplayLogAndNavigate) {
    // Both buttons are looked up while the menu is showing, since Obj gives null for hidden
    // objects and the pushes below hide the menu.
    UIButton* replay = Obj("Menu/Bar/Replay")->GetComponent<UIButton>();
    UIButton* home = Obj("Menu/Bar/Home")->GetComponent<UIButton>();
    nav->PushPanel(GameState::HandWashPanel);
    nav->PushPanel(GameState::HandDecorationPanel);
    gm->washingTableSequence = 3;
    replay->OnClick();
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Replay Button Clicked"));
    // The main menu and two pushed screens make three entries. Replay restarts the top one and
    // keeps all three, while home cuts the stack to the main menu and resets the washing sequence
    // from 3 to 0.
    EXPECT_EQ(nav->navigationStack().size(), 3u);
    home->OnClick();
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Home Button Clicked"));
    EXPECT_EQ(nav->navigationStack(), std::vector<GameState>{GameState::MainMenu});
    EXPECT_EQ(gm->washingTableSequence, 0);
}

// The volume goes from 1 to 0 and back, with exactly one of the two faces active each time. This
// switch lasts only for the session, so the "sound" key must stay absent.
TEST_F(ButtonBarTest, TheMasterSoundButtonFlipsTheVolumeAndFacesButSavesNothing) {
    GameObject* on = GameObject::Create("on");
    GameObject* off = GameObject::Create("off");
    setting->musicOn = Ref<GameObject>(on);
    setting->musicOff = Ref<GameObject>(off);
    for (float want : {0.0f, 1.0f}) {
        setting->SoundOnBtnCallBack();
        EXPECT_EQ(AudioListener::volume(), want);
        EXPECT_EQ(on->activeSelf(), want == 1);
        EXPECT_EQ(off->activeSelf(), want == 0);
    }
    EXPECT_FALSE(Settings::HasKey("sound"));
}

TEST_F(ButtonBarTest, TheSettingsFanMakesItsButtonsPressableOnlyWhileOut) {
    // The bar's own fan buttons serve as the settings fan here: each has a position tween and a collider.
    for (const char* b : {"Menu/Bar/Home", "Menu/Bar/Replay"}) setting->buttons.emplace_back(Obj(b));
    for (bool out : {true, false}) {
        setting->OnClick();
        EXPECT_EQ(setting->flag, out);
        for (const auto& b : setting->buttons) {
            EXPECT_EQ(b->GetComponent<BoxCollider>()->enabled(), out);
            EXPECT_EQ(b->GetComponent<TweenPosition>()->isForward(), out);
        }
    }
    // The flag is false after the second pass. With buttons present another click would set it, so
    // its staying false shows that an empty list stops the handler before the flip.
    setting->buttons.clear();
    setting->OnClick();
    EXPECT_FALSE(setting->flag) << "with no buttons the flag stays as it was";
}

// The missing tween is found before the click line is written, so the handler logs one error and
// the count of accepted presses stays at zero.
TEST_F(ButtonBarTest, AMissingTweenStopsTheHandlerWithAnErrorLine) {
    Scene::Current().DestroyImmediate(Obj("Menu/Bar/Replay")->GetComponent<TweenPosition>());
    Log::Clear();
    bar->OnMenuButtonClicked();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "ReplayButton 'Replay' has no TweenPosition"));
    EXPECT_EQ(MenuClickLines(), 0);
}

// The service is looked up by type name at run time, so this test holds whether or not the type is
// registered. Just one branch runs, and it checks for the presence or absence of the same error
// text.
TEST_F(ButtonBarTest, TheCameraButtonReachesThePhotoServiceByNameOrSaysItIsMissing) {
    if (TypeRegistry::Get().Find(Setting::kPhotoService)) {
        setting->OnCameraButtonClicked();
        EXPECT_FALSE(Log::Contains(LogLevel::Error, "no CaptureGalleryScreenshot"));
    } else {
        setting->OnCameraButtonClicked();
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "no CaptureGalleryScreenshot in this game"));
    }
}

}  // namespace
