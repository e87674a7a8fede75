/*
 * Adds the advert, reward and outreach components to the shared type registry in one call, so that
 * a caller needs none of their headers.
 */
#include "game/ads/ads_types.h"

#include "engine/type_registry.h"
#include "game/ads/ad_manager.h"
#include "game/ads/banner_on_off.h"
#include "game/ads/daily_bonus_popup.h"
#include "game/ads/daily_bonus_unit_m.h"
#include "game/ads/house_ad_view.h"
#include "game/ads/reward_final_remover.h"
#include "game/ads/show_banner.h"
#include "game/ads/surprize_box.h"
#include "game/ads/try_later_video_popup.h"
#include "game/ads/unlock_offer_reward.h"
#include "game/ads/watch_video_popup.h"
#include "game/outreach/gate_hold_button.h"
#include "game/outreach/grown_up_gate.h"
#include "game/outreach/link_open.h"
#include "game/outreach/privacy_policy_panel.h"
#include "game/outreach/rate_script.h"
#include "game/screens/congratz_popup.h"

namespace zd {

// Add takes the class as a template argument, which is why each type's header is included above. A
// new component of this group needs both its include and its own Add line here.
void RegisterAdsAndOutreachTypes() {
    auto& r = TypeRegistry::Get();
    r.Add<AdManager>();
    r.Add<ShowBanner>();
    r.Add<BannerOnOff>();
    r.Add<HouseAdView>();
    r.Add<RewardFinalRemover>();
    r.Add<UnlockOfferReward>();
    r.Add<WatchVideoPopup>();
    r.Add<TryLaterVideoPopup>();
    r.Add<DailyBonusUnitM>();
    r.Add<DailyBonusPopup>();
    r.Add<SurprizeBox>();
    // Declared under game/screens, but registered here together with the reward components.
    r.Add<CongratzPopup>();
    r.Add<RateScript>();
    r.Add<PrivacyPolicyPanel>();
    r.Add<LinkOpen>();
    r.Add<GrownUpGate>();
    r.Add<GateHoldButton>();
}

}  // namespace zd
