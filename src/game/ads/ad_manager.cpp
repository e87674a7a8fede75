/*
 * Shows banners, interstitials and rewarded adverts, and hands an earned reward to the object that
 * asked for it. Interstitials and rewarded adverts are tried on the display SDK first; if none is
 * loaded, a new one is requested and the video SDK is asked instead. Before a rewarded advert
 * shows, RememberCaller stores who gets the reward. The SDK callbacks then set the shared
 * rewardFlag_, and Update consumes it and grants the reward. Awake must run before Start, since it
 * fills the ids that Start requests adverts with.
 */
#include "game/ads/ad_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/ads/reward_final_remover.h"
#include "game/ads/unlock_offer_reward.h"
#include "game/core/corner_settings.h"
#include "game/core/game_navigation_controller.h"
#include "platform/log.h"

namespace zd {

Ref<AdManager> AdManager::instance;

namespace {

std::optional<std::string> Placement(const std::string& zone) {
    // An empty placement is the SDK's default one, passed as no identifier at all.
    if (zone.empty()) return std::nullopt;
    return zone;
}

}  // namespace

AdManager* AdManager::Instance() {
    // The lookup covers calls made before Awake has set the instance; the result is still null
    // when the scene has no manager.
    if (!instance) instance = Ref<AdManager>(Scene::Current().FindObjectOfType<AdManager>());
    return instance.get();
}

void AdManager::Describe(TypeBuilder<AdManager>& t) {
    t.Field("adAndroidBannerId", &AdManager::adAndroidBannerId)
        .Field("adAndroidInterstitiolId", &AdManager::adAndroidInterstitiolId)
        .Field("adAndroidrewardedId", &AdManager::adAndroidrewardedId)
        .Field("VideoInterstitialPlacemntID", &AdManager::VideoInterstitialPlacemntID)
        .Field("videoRewardPlacemntHintId", &AdManager::videoRewardPlacemntHintId)
        .Field("AdActive", &AdManager::AdActive)
        .Field("VideoAddtestMode", &AdManager::VideoAddtestMode)
        .Field("gameID", &AdManager::gameID)
        .Method("Showbanner", &AdManager::Showbanner)
        .Method("HideBanner", &AdManager::HideBanner)
        .Method("ShowInterstitiol", &AdManager::ShowInterstitiol)
        .Method("ShowRewardedVedio", &AdManager::ShowRewardedVedio);
}

void AdManager::Awake() {
    // The first manager stays and is kept across scene loads; a later one has its whole game
    // object destroyed, not just this component.
    if (instance && instance.get() != this) {
        Scene::Current().Destroy(gameObject());
    } else {
        instance = Ref<AdManager>(this);
        Scene::Current().DontDestroyOnLoad(gameObject());
    }
    // Interstitial and rewarded requests read these copies, so changing the two public fields
    // after Awake has no effect on them. The banner id is read straight from its field.
    InterStitialId = adAndroidInterstitiolId;
    RewardedId = adAndroidrewardedId;
}

void AdManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager that stays.
    if (instance.get() == this) instance.reset();
}

void AdManager::Start() {
    AdSdks::Display().Initialize([] {});
    RequestInterstitial();
    rewardBasedVideo_ = CreateAndLoadRewardedAd(RewardedId);
    AdSdks::Video().Initialize(gameID, VideoAddtestMode);
}

AdRequest AdManager::BuildRequest() {
    return AdRequest{{{"npa", "1"}}};
}

void AdManager::RequestInterstitial() {
    interstitial_ = AdSdks::Display().CreateInterstitial(InterStitialId);
    interstitial_->LoadAd(BuildRequest());
}

std::unique_ptr<RewardedAd> AdManager::CreateAndLoadRewardedAd(const std::string& adUnitId) {
    auto ad = AdSdks::Display().CreateRewardedAd(adUnitId);
    ad->OnAdLoaded = [] {};
    // The lambda holds its own share of the flag and not this, so a late callback still writes to
    // live memory after the manager is gone. The handlers are set before LoadAd so that no event
    // of the load can be missed.
    ad->OnUserEarnedReward = [flag = rewardFlag_] { flag->store(true); };
    ad->OnAdClosed = [] {};
    ad->LoadAd(BuildRequest());
    return ad;
}

void AdManager::HideBanner() {
    if (!bannerView_) return;
    bannerView_->Hide();
    bannerView_->Destroy();
}

void AdManager::Showbanner(const std::string& pos) {
    if (CornerSettings::AdvertsOff()) {
        HideBanner();
        return;
    }
    RequestBanner(pos);
}

void AdManager::RequestBanner(const std::string& pos) {
    // The old banner goes before the position is checked, which is why an unknown text such as
    // "bottom" leaves no banner at all.
    HideBanner();
    AdPosition where;
    if (pos == "Bottom") {
        where = AdPosition::Bottom;
    } else if (pos == "Top") {
        where = AdPosition::Top;
    } else {
        Log::Warning("AdManager: unknown banner position '" + pos +
                     "' (\"Bottom\" or \"Top\"); no banner shown");
        return;
    }
    bannerView_ = AdSdks::Display().CreateBanner(adAndroidBannerId, where);
    Log::Info(pos);
    bannerView_->OnAdLoaded = [this] { HandleOnAdLoaded(); };
    bannerView_->OnAdFailedToLoad = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
    bannerView_->OnAdOpening = [this] { HandleOnAdOpened(); };
    bannerView_->OnAdClosed = [this] { HandleOnAdClosed(); };
    bannerView_->LoadAd(BuildRequest());
    bannerView_->Show();
}

void AdManager::HandleOnAdLoaded() {
    Log::Info("banner");
}
void AdManager::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdManager::HandleOnAdOpened() {
    Log::Info("HandleAdOpened event received");
}
void AdManager::HandleOnAdClosed() {
    Log::Info("HandleAdClosed event received");
}

void AdManager::ShowInterstitiol() {
    if (!AdActive || CornerSettings::AdvertsOff()) return;
    // A loaded interstitial is shown and the next one requested at once. Otherwise the request
    // serves a later call, and the video SDK gets its chance for this one.
    if (interstitial_ && interstitial_->IsLoaded()) {
        Log::Info("RequestInterstitial");
        interstitial_->Show();
        RequestInterstitial();
        return;
    }
    RequestInterstitial();
    ShowInterstitialAddVideo();
}

void AdManager::ShowInterstitialAddVideo() {
    if (AdSdks::Video().IsReady(Placement(VideoInterstitialPlacemntID)))
        ShowAdInterstitial(VideoInterstitialPlacemntID);
}

void AdManager::ShowAdInterstitial(const std::string& zone) {
    // Readiness is checked again because this method can also be called directly. No result
    // handler is passed, so an interstitial never sets the reward flag.
    if (AdSdks::Video().IsReady(Placement(zone))) AdSdks::Video().Show(Placement(zone));
}

void AdManager::ShowRewardedVedio(GameObject* Obj) {
    if (CornerSettings::AdvertsOff()) {
        // The try-later card shows that there is nothing to watch while a grown-up keeps them off.
        Log::Info("AdManager: adverts are off; the padlock offers nothing");
        if (auto* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::TryLaterVideoPopup);
        return;
    }
    if (!AdActive) {
        TellNoAdvert();
        return;
    }
    if (rewardBasedVideo_ && rewardBasedVideo_->IsLoaded()) {
        Log::Info("rewardBasedVideo vedio Called");
        RememberCaller(Obj);
        rewardBasedVideo_->Show();
        return;
    }
    // Nothing is loaded, so a new rewarded advert is requested for a later tap while the video SDK
    // is tried for this one.
    rewardBasedVideo_ = CreateAndLoadRewardedAd(RewardedId);
    ShowVideoRewardAdd(Obj);
}

void AdManager::ShowVideoRewardAdd(GameObject* Obj) {
    // This check comes before RememberCaller, so an attempt that shows nothing leaves the
    // remembered caller as it was.
    if (!AdSdks::Video().IsReady(Placement(videoRewardPlacemntHintId))) {
        TellNoAdvert();
        return;
    }
    RememberCaller(Obj);
    ShowAd(videoRewardPlacemntHintId);
}

void AdManager::ShowAd(const std::string& zone) {
    if (!AdSdks::Video().IsReady(Placement(zone))) return;
    // The result may come on any thread: the handler only logs and sets the flag.
    AdSdks::Video().Show(Placement(zone),
                         [flag = rewardFlag_](ShowResult r) { AdCallbackhandler(r, *flag); });
}

// Static and given just the flag, so it touches no member of the manager from the SDK's thread.
// Only Finished earns the reward; a failed or skipped video leaves the flag alone.
void AdManager::AdCallbackhandler(ShowResult result, std::atomic<bool>& rewardGiven) {
    switch (result) {
        case ShowResult::Failed:
            Log::Info("I swear this has never happened to me before");
            break;
        case ShowResult::Skipped:
            Log::Info("Ad skipped. Son, I am dissapointed in you");
            break;
        case ShowResult::Finished:
            rewardGiven.store(true);
            Log::Info("finish");
            break;
    }
}

void AdManager::TellNoAdvert() {
    // A child who asked for a video always sees an answer.
    Log::Info("AdManager: no rewarded advert can be shown now");
    if (auto* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::TryLaterVideoPopup);
}

void AdManager::RememberCaller(GameObject* Obj) {
    // Set before the advert shows, so a reward from another thread always finds it; the item's key
    // outlives the item's screen.
    CallerObj = Ref<GameObject>(Obj);
    // Only a RewardFinalRemover has a key to store. For a null object or any other caller the key
    // is empty, and the reward then depends on the object still being there.
    auto* badge = Obj ? Obj->GetComponent<RewardFinalRemover>() : nullptr;
    callerKey_ = badge ? badge->Key() : "";
}

void AdManager::Update() {
    // Turned off in the grown-ups' corner while the banner shows: it goes at once.
    if (bannerView_ && CornerSettings::AdvertsOff()) {
        // HideBanner leaves bannerView_ set, so the reset is what stops this branch from running
        // again on every frame.
        HideBanner();
        bannerView_.reset();
        Log::Info("AdManager: adverts are off; the banner is hidden");
    }
    // Reading and clearing in one atomic step means a reward set by another thread is neither lost
    // nor granted twice. Two reports before the same frame count as one.
    if (!rewardFlag_->exchange(false)) return;
    GameObject* caller = CallerObj.get();
    // The live object comes first: its badge, then its unlock offer. The stored key is used when
    // neither is found, for example when the item's screen closed during the advert.
    if (auto* badge = caller ? caller->GetComponent<RewardFinalRemover>() : nullptr) {
        badge->Checked_Fun();
    } else if (auto* offer = caller ? caller->GetComponent<UnlockOfferReward>() : nullptr) {
        offer->Checked_Fun();
    } else if (!callerKey_.empty()) {
        RewardFinalRemover::GrantStored(callerKey_);
    } else {
        Log::Warning("AdManager: the reward arrived for nothing that can take it; nothing granted");
    }
    // Both are cleared so that a later stray reward cannot go to this caller again.
    CallerObj.reset();
    callerKey_.clear();
}

}  // namespace zd
