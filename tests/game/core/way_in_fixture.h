#pragma once
// A small scene for the button bar and main-menu tests: camera, play state, sound service,
// navigation controller with a main menu and two screens in Objects mode, and room for more.
#include <string>

#include "engine/audio.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_fixture.h"

namespace zd::test {

class WayInTest : public GameTest {
  protected:
    /// `menuChildren`: objects put under the main menu panel (JSON, comma-separated).
    void StartScene(const std::string& menuChildren, const std::string& menuComponents = "") {
        AudioListener::SetVolume(startVolume);
        Load(R"({"objects": [
          {"name": "UI Root", "components": [{"type": "UIRoot"}], "children": [
            {"name": "Camera", "tag": "Camera", "components": [{"type": "Camera"}, {"type": "UIEventSystem"}]}]},
          {"name": "GameManager", "tag": "GameManager", "components": [{"type": "GameManager"}]},
          {"name": "SoundManager", "components": [{"type": "AudioSource"},
             {"type": "SoundManager", "fields": {"buttonClickSound": "sounds/button_click"}}]},
          {"name": "Menu", "components": [{"type": "BasePanel", "fields": {"state": "MainMenu"}}, {"type": "UIPanel"})" +
             menuComponents + R"(], "children": [)" + menuChildren + R"(]},
          {"name": "Wash", "components": [{"type": "BasePanel", "fields": {"state": "HandWashPanel"}}]},
          {"name": "Deco", "components": [{"type": "BasePanel", "fields": {"state": "HandDecorationPanel"}}]},
          {"name": "GameNavigationController", "tag": "GameNavigationController", "components": [
            {"type": "GameNavigationController", "fields": {"mode": "Objects", "initialState": "MainMenu",
              "panels": [{"ref": "/Menu"}, {"ref": "/Wash"}, {"ref": "/Deco"}]}}]}]})");
        Frames(1);
        nav = GameNavigationController::Instance();
        gm = GameManager::Instance();
    }
    static GameObject* Obj(const std::string& path) { return GameObject::Find(path); }
    float startVolume = 1;
    GameNavigationController* nav = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace zd::test
