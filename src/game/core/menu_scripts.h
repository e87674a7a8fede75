#pragma once
// The main menu's scripts: the sound switch (the one sound choice saved across launches, under
// "sound": 0 or absent on, 1 off, any other value left alone), the settings sub-panel, the menu's
// group of panels and the collider switch.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class UISprite;

class MenuScripts : public Component {
    ZD_COMPONENT("MenuScripts")
  public:
    static constexpr const char* kSoundKey = "sound";

    std::vector<Ref<GameObject>> ManuIctivePanal;
    Ref<GameObject> settingPanal;
    Ref<UISprite> soundImages;
    std::string OnSprite;
    std::string OfSprite;
    Ref<GameObject> MoreGameBtn;

    /// Applies the saved value: 0 shows OnSprite at volume 1, 1 shows OfSprite at volume 0.
    void SoundonOfCheck();
    /// Plays the click and flips the saved value (and picture and volume with it).
    void soundOnOfFun();
    void ClickSoundPlay();
    void settingPanalOpen();
    void settingPanalClose();
    void MenuAcitiveClose();
    void MoreBtnOf();
    void colliderOf();
    void colliderOn();

    static void Describe(TypeBuilder<MenuScripts>& t);

  protected:
    void Start() override;

  private:
    bool Show(const std::string& sprite, float volume);
};

}  // namespace zd
