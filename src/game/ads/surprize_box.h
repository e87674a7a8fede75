#pragma once
// The gift box on the character grid that offers the hidden girl: it pops up with a sparkle 3 s
// after the screen starts, stays 20 s, shrinks away in 1 s, and a tap opens the unlock offer.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/texture.h"
#include "engine/type_registry.h"
#include "game/catalog/catalog.h"

namespace zd {

class SurprizeBox : public Component {
    ZD_COMPONENT("SurprizeBox")
  public:
    std::vector<std::string> categoriesText;
    std::vector<TexturePtr> categoriesTextures;

    void OnSurprizeBoxClicked();
    void TurnOnIcon();
    void TurnOffIcon();
    void TurnOffSurprizeBox();
    void ToggleSurprizeBoxClicked();
    void RewardUser();

    bool surprizeBoxClick() const { return surprizeBoxClick_; }

    static void Describe(TypeBuilder<SurprizeBox>& t);

  protected:
    void Start() override;

  private:
    int FirstLockedFrom(int i) const;

    std::vector<ItemPtr> itemsToUnlock_;
    int itemsToUnlockCount_ = 0;
    bool surprizeBoxClick_ = false;
    int surprizeBoxItemIndex_ = 0;
};

}  // namespace zd
