// The main menu's saved sound switch, the more-games service and the menu's play handler.
#include "game/core/menu_scripts.h"

#include "engine/settings.h"
#include "game/core/collider_off.h"
#include "game/core/more_game_scripts.h"
#include "game/core/sound_manager.h"
#include "game/screens/main_menu_panel.h"
#include "ui/ui_sprite.h"
#include "way_in_fixture.h"

using namespace zd;

namespace {

// Children of the menu, wired to each other by path. Group, Settings, Card and MoreGames begin
// inactive, so a test that finds one of them knows that some script opened it. "Lock" is a picture
// neither sound state uses, which makes an untouched switch recognisable.
const char* kMenuChildren = R"(
  {"name": "Switch", "components": [{"type": "UISprite", "fields": {"spriteName": "Lock"}}]},
  {"name": "Group", "active": false},
  {"name": "Settings", "active": false},
  {"name": "Card", "active": false},
  {"name": "Play", "components": [{"type": "BoxCollider"},
     {"type": "ColliderOff", "fields": {"collide": {"ref": "/Menu/Play"}}}]},
  {"name": "MoreGames", "active": false, "components": [{"type": "MenuScripts", "fields": {
     "ManuIctivePanal": [{"ref": "/Menu/Group"}], "settingPanal": {"ref": "/Menu/Settings"},
     "soundImages": {"ref": "/Menu/Switch"}, "OnSprite": "ui/button_sound", "OfSprite": "ui/button_mute",
     "MoreGameBtn": {"ref": "/Menu/MoreGames"}}}]})";

// Starts with a comma because it is appended to the components the menu object already has.
// IsmoreGameInter is false here, which forbids the card until a test sets it.
const char* kMenuComponents = R"(, {"type": "MainMenuPanel", "fields": {"state": "MainMenu"}},
  {"type": "MoreGameScripts", "fields": {"MoreGameBtn": {"ref": "/Menu/MoreGames"}, "MoreGameInter": {"ref": "/Menu/Card"},
   "IsmoreGameInter": false}})";

class MenuScriptsTest : public test::WayInTest {
  protected:
    // Stores the value before the scene starts, because the menu scripts apply it as they start. A
    // negative argument leaves the key absent. The scripts can be looked up afterwards only
    // because the menu has activated the MoreGames object that carries them.
    void Start(int savedSound) {
        if (savedSound >= 0) Settings::SetInt("sound", savedSound);
        StartScene(kMenuChildren, kMenuComponents);
        scripts = Obj("Menu/MoreGames")->GetComponent<MenuScripts>();
    }
    static std::string SwitchPicture() { return Obj("Menu/Switch")->GetComponent<UISprite>()->spriteName; }
    MenuScripts* scripts = nullptr;
};

// The saved value works as a mute flag: absent or 0 gives full volume and the sound picture, 1
// gives silence and the mute picture. Any other number, such as 2, changes neither volume nor
// picture.
TEST_F(MenuScriptsTest, TheMenuShowsTheMoreGamesButtonAndAppliesTheSavedValue) {
    struct Case {
        int saved;  // -1: absent
        std::string picture;
        float volume;
    };
    // Half volume differs from both 0 and 1, so the case with 2 can show that the volume was left
    // alone.
    startVolume = 0.5f;
    for (const Case& c : {Case{-1, "ui/button_sound", 1}, Case{0, "ui/button_sound", 1},
                          Case{1, "ui/button_mute", 0}, Case{2, "Lock", 0.5f}}) {
        // Each case needs an engine without the previous scene and settings. The game types are
        // registered again before the scene loads, since its components are created by type name.
        Engine::Get().Reset();
        RegisterGameTypes();
        Start(c.saved);
        ASSERT_NE(Obj("Menu/MoreGames"), nullptr) << "the menu asks the service to show its button";
        EXPECT_NE(Obj("Menu/Group"), nullptr) << "the menu scripts open their group";
        EXPECT_EQ(SwitchPicture(), c.picture) << "saved " << c.saved;
        EXPECT_EQ(AudioListener::volume(), c.volume) << "saved " << c.saved;
    }
}

// With 2 saved, the switch plays its click and leaves the value, volume and picture as they were.
// With the key deleted it acts as if 0 were saved: the first press stores 1 and mutes, the second
// stores 0 and restores the sound.
TEST_F(MenuScriptsTest, TheSwitchFlipsTheSavedValueAndAnOddValueOnlyClicks) {
    Start(2);
    // No sound may have been played yet, or the check after the press would prove nothing.
    ASSERT_EQ(SoundManager::Instance()->mainSource()->lastOneShot(), nullptr);
    scripts->soundOnOfFun();
    EXPECT_NE(SoundManager::Instance()->mainSource()->lastOneShot(), nullptr) << "the click plays";
    EXPECT_EQ(Settings::GetInt("sound", -1), 2);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(SwitchPicture(), "Lock");

    Settings::DeleteKey("sound");
    scripts->soundOnOfFun();
    EXPECT_EQ(Settings::GetInt("sound", -1), 1);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(SwitchPicture(), "ui/button_mute");
    scripts->soundOnOfFun();
    EXPECT_EQ(Settings::GetInt("sound", -1), 0);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(SwitchPicture(), "ui/button_sound");
}

// Obj finds active objects only, so a null result here means that the panel or group was closed.
// The collider switches act on the Play button, which stays visible throughout.
TEST_F(MenuScriptsTest, SettingsPanelGroupAndColliderSwitches) {
    Start(0);
    scripts->settingPanalOpen();
    scripts->colliderOf();
    EXPECT_NE(Obj("Menu/Settings"), nullptr);
    EXPECT_FALSE(Obj("Menu/Play")->GetComponent<BoxCollider>()->enabled());
    scripts->settingPanalClose();
    scripts->colliderOn();
    EXPECT_EQ(Obj("Menu/Settings"), nullptr);
    EXPECT_TRUE(Obj("Menu/Play")->GetComponent<BoxCollider>()->enabled());
    scripts->MenuAcitiveClose();
    EXPECT_EQ(Obj("Menu/Group"), nullptr);
    scripts->MoreBtnOf();
    EXPECT_EQ(Obj("Menu/MoreGames"), nullptr);
}

TEST_F(MenuScriptsTest, PlayGoesStraightToTheWholeHandAndShowsNoCardWhileTheSceneForbidsIt) {
    Start(0);
    auto* menu = Obj("Menu")->GetComponent<MainMenuPanel>();
    MoreGameScripts* more = MoreGameScripts::Instance.get();
    ASSERT_NE(more, nullptr);
    more->MoreGameInterOn();
    // The card is read through the service's own reference, because Obj would give null for an
    // inactive object.
    EXPECT_FALSE(more->MoreGameInter->activeSelf());
    menu->PlayButton();
    EXPECT_EQ(nav->NavigationStackPeek(), GameState::HandDecorationPanel);
    EXPECT_FALSE(more->MoreGameInter->activeSelf());
    // activeSelf reads the button's own flag, so this shows that the button itself was switched
    // off, not just hidden along with the menu.
    EXPECT_FALSE(more->MoreGameBtn->activeSelf());

    // The same call that did nothing above now opens the card, so the flag alone decides.
    more->IsmoreGameInter = true;
    more->MoreGameInterOn();
    EXPECT_TRUE(more->MoreGameInter->activeSelf());
    more->MoreGameInterOff();
    EXPECT_FALSE(more->MoreGameInter->activeSelf());
}

}  // namespace
