#pragma once
// The unlock-offer popup: the item on offer (from the pending unlock holder) with a watch-video
// button, which asks for a rewarded advert that grants the item, and a cancel button.
#include "engine/object.h"
#include "game/core/base_panel.h"

namespace zd {

class UILabel;
class UITexture;

class WatchVideoPopup : public BasePanel {
    ZD_COMPONENT("WatchVideoPopup")
  public:
    Ref<UITexture> itemToUnlockTexture;
    Ref<UILabel> itemToUnloclText;
    /// The watch button, and the picture shown in its place when a grown-up turned adverts off.
    Ref<GameObject> watchButton;
    Ref<GameObject> advertsOffPicture;

    void OnWatchVideoButtonClicked();
    void OnCancelButtonClicked();

    static void Describe(TypeBuilder<WatchVideoPopup>& t);

  protected:
    void Start() override;
};

}  // namespace zd
