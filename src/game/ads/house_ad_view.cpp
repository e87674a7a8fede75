/*
 * Mirrors the house-advert service onto scene objects. Each Update moves the service's clock on
 * and then copies its screen state to the banner, the cards and the countdown, while
 * OnCloseClicked sends the player's close back to the service.
 */
#include "game/ads/house_ad_view.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "platform/house_ads.h"
#include "ui/ui_label.h"

namespace zd {
namespace {

// Null when the display SDK in use is not the house one; both callers then do nothing.
HouseAdService* House() {
    return dynamic_cast<HouseAdService*>(&AdSdks::Display());
}

// Switches only on a real change, since Update calls this in each frame.
void Show(const Ref<GameObject>& o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void HouseAdView::Describe(TypeBuilder<HouseAdView>& t) {
    t.Field("banner", &HouseAdView::banner)
        .Field("interstitialCard", &HouseAdView::interstitialCard)
        .Field("rewardedCard", &HouseAdView::rewardedCard)
        .Field("countdown", &HouseAdView::countdown)
        .Field("bannerOffset", &HouseAdView::bannerOffset)
        .Method("OnCloseClicked", &HouseAdView::OnCloseClicked);
}

void HouseAdView::Update() {
    HouseAdService* house = House();
    if (!house) return;
    // Ticks before reading the screen, so a card that ends now is hidden in this same frame.
    house->Tick(Time::unscaledDeltaTime());
    const HouseAdScreen s = house->Screen();
    Show(banner, s.bannerShown);
    if (banner && s.bannerShown)
        banner->transform()->localPosition.y =
            s.bannerPosition == AdPosition::Top ? bannerOffset : -bannerOffset;
    Show(interstitialCard, s.card == HouseAdScreen::Card::Interstitial);
    Show(rewardedCard, s.card == HouseAdScreen::Card::Rewarded);
    // Rounded up, so 4.2 s shows 5 and 0 appears only when no time is left.
    if (countdown && s.card == HouseAdScreen::Card::Rewarded)
        countdown->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s.secondsLeft))));
}

void HouseAdView::OnCloseClicked() {
    if (HouseAdService* house = House()) house->CloseCard();
}

}  // namespace zd
