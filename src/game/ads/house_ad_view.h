#pragma once
// The house adverts on screen: the banner strip at its edge, the full-screen card and the rewarded
// card with its countdown, each shown while the house-advert service has it up. It also moves the
// service's clock on, once a frame in real time, so a paused game still lets a card end.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace zd {

class GameObject;
class UILabel;

class HouseAdView : public Component {
    ZD_COMPONENT("HouseAdView")
  public:
    Ref<GameObject> banner;
    Ref<GameObject> interstitialCard;
    Ref<GameObject> rewardedCard;
    Ref<UILabel> countdown;
    /// Distance of the banner's centre from the screen's centre line.
    float bannerOffset = 315;

    /// The close control of the card on screen (a rewarded card is skipped without a reward).
    void OnCloseClicked();

    static void Describe(TypeBuilder<HouseAdView>& t);

  protected:
    void Update() override;
};

}  // namespace zd
