/*
 * Shows the item held by the pending unlock holder and turns the player's choice into an advert
 * request or a cancelled offer. Watching leaves the surprise box's flags set, so that the reward
 * can be traced back to it, while cancelling clears them.
 */
#include "game/ads/watch_video_popup.h"

#include "engine/game_object.h"
#include "game/ads/ad_manager.h"
#include "game/ads/unlock_offer_reward.h"
#include "game/catalog/pending_unlock.h"
#include "game/core/corner_settings.h"
#include "game/core/game_manager.h"
#include "game/screens/picture_fit.h"
#include "platform/log.h"
#include "ui/ui_label.h"
#include "ui/ui_texture.h"

namespace zd {

void WatchVideoPopup::Describe(TypeBuilder<WatchVideoPopup>& t) {
    DescribePanel(t);
    t.Field("itemToUnlockTexture", &WatchVideoPopup::itemToUnlockTexture)
        .Field("itemToUnloclText", &WatchVideoPopup::itemToUnloclText)
        .Field("watchButton", &WatchVideoPopup::watchButton)
        .Field("advertsOffPicture", &WatchVideoPopup::advertsOffPicture)
        .Method("OnWatchVideoButtonClicked", &WatchVideoPopup::OnWatchVideoButtonClicked)
        .Method("OnCancelButtonClicked", &WatchVideoPopup::OnCancelButtonClicked);
}

void WatchVideoPopup::Start() {
    const bool off = CornerSettings::AdvertsOff();
    if (GameObject* w = watchButton.get()) w->SetActive(!off);
    if (GameObject* p = advertsOffPicture.get()) p->SetActive(off);
    PendingUnlock* holder = PendingUnlock::Instance();
    // Without a holder the picture and caption stay as they were, but the advert switch above has
    // already been applied.
    if (!holder) return;
    ShowFitted(itemToUnlockTexture.get(), holder->itemToUnlockTexture, 90);
    if (itemToUnloclText) itemToUnloclText->text = holder->itemToUnlockText;
}

void WatchVideoPopup::OnWatchVideoButtonClicked() {
    PlayClick();
    PopTopPanel();
    // The reward goes to a receiver that outlives this popup.
    UnlockOfferReward* receiver = UnlockOfferReward::ForPendingUnlock();
    AdManager* ads = AdManager::Instance();
    if (!receiver || !ads) {
        Log::Warning("WatchVideoPopup: no advert service; the item on offer stays locked");
        return;
    }
    // The receiver sits on the holder's object, so closing the popup first does not lose the
    // reward.
    ads->ShowRewardedVedio(receiver->gameObject());
}

void WatchVideoPopup::OnCancelButtonClicked() {
    // Both this flag and the box's own are cleared, or the reward of a later offer would count as
    // the box's.
    if (auto* gm = GameManager::Instance()) gm->onUnlockCharacterClicked = false;
    PlayClick();
    GameObject::BroadcastToAll("ToggleSurprizeBoxClicked");
    PopTopPanel();
}

}  // namespace zd
