#pragma once
// The one advert service: banners, interstitials and rewarded adverts through the two advert SDKs
// (the display SDK first, the video SDK as the fallback). A rewarded advert is shown on behalf of a
// scene object; the SDK's callbacks only set the reward flag, and the next frame hands the reward
// to that object on the main loop.
#include <atomic>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"
#include "platform/advert_sdk.h"

namespace zd {

class GameObject;

class AdManager : public Component {
    ZD_COMPONENT("AdManager")
  public:
    static AdManager* Instance();

    std::string adAndroidBannerId = "house-banner";
    std::string adAndroidInterstitiolId = "house-interstitial";
    std::string adAndroidrewardedId = "house-rewarded";
    std::string VideoInterstitialPlacemntID = "video";
    std::string videoRewardPlacemntHintId = "rewardedVideo";
    bool AdActive = true;
    bool VideoAddtestMode = false;
    std::string gameID = "zire-daziv";

    /// "Bottom" or "Top" (exact); any other text hides the banner and logs a warning.
    void Showbanner(const std::string& pos);
    void HideBanner();
    void ShowInterstitiol();
    /// Shows a rewarded advert for `Obj`; when earned, its RewardFinalRemover (or offer reward)
    /// receives Checked_Fun in a later frame. When none can be shown the try-later popup opens.
    void ShowRewardedVedio(GameObject* Obj);

    void RequestBanner(const std::string& pos);
    std::unique_ptr<RewardedAd> CreateAndLoadRewardedAd(const std::string& adUnitId);
    void ShowVideoRewardAdd(GameObject* Obj);
    void ShowAd(const std::string& zone);
    void ShowInterstitialAddVideo();
    void ShowAdInterstitial(const std::string& zone);
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();

    /// True between an SDK's report of an earned reward and the next frame's hand-off.
    bool isRewardGiven() const { return rewardFlag_->load(); }
    bool hasBanner() const { return bannerView_ != nullptr; }

    static void Describe(TypeBuilder<AdManager>& t);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void RequestInterstitial();
    static void AdCallbackhandler(ShowResult result, std::atomic<bool>& rewardGiven);
    static AdRequest BuildRequest();
    void TellNoAdvert();
    void RememberCaller(GameObject* Obj);

    static Ref<AdManager> instance;
    // Shared with the SDK callbacks, which may outlive the manager and run on any thread.
    std::shared_ptr<std::atomic<bool>> rewardFlag_ = std::make_shared<std::atomic<bool>>(false);
    Ref<GameObject> CallerObj;
    std::string callerKey_;
    std::string InterStitialId;
    std::string RewardedId;
    std::unique_ptr<BannerView> bannerView_;
    std::unique_ptr<InterstitialAd> interstitial_;
    std::unique_ptr<RewardedAd> rewardBasedVideo_;
};

}  // namespace zd
