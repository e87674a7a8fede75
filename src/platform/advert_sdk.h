#pragma once
// The two advert SDKs as the game calls them: a display-advert SDK (banners, interstitials, rewarded
// adverts by ad unit) and a video-advert SDK (videos by placement, with a result callback). A phone
// build plugs the real SDKs in behind these; the desktop and headless runs use the house adverts.
//
// Threads: every call is made on the main loop. The earned-reward event and the video result may
// be called on any thread; their handlers must do no more than set a flag.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zd {

/// What travels with every load. The game always sends "npa" = "1" (non-personalised adverts).
struct AdRequest {
    std::map<std::string, std::string> extras;
};

enum class AdPosition { Top, Bottom };

/// A full-screen advert.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    /// Starts loading in the background; nothing waits for it.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// True only when it can be shown now.
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

/// A rewarded advert. Set the handlers before LoadAd.
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    std::function<void()> OnAdLoaded;
    /// Fires after the player earned the reward of a showing, possibly on another thread.
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

/// A banner strip across the full screen width at one edge; its height is the SDK's choice.
class BannerView {
  public:
    virtual ~BannerView() = default;
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    /// The banner becomes visible once it is loaded and shown.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Releases it; a destroyed banner never shows again.
    virtual void Destroy() = 0;
};

class DisplayAdSdk {
  public:
    virtual ~DisplayAdSdk() = default;
    virtual void Initialize(std::function<void()> onDone) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdPosition position) = 0;
};

/// The result a video reports once it is over.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class VideoAdSdk {
  public:
    virtual ~VideoAdSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    /// No placement means the SDK's default placement.
    virtual bool IsReady(const std::optional<std::string>& placement) const = 0;
    /// Shows the video; `onResult` is called once afterwards, possibly on another thread.
    virtual void Show(const std::optional<std::string>& placement,
                      std::function<void(ShowResult)> onResult) = 0;
    /// Shows the video; no result is reported.
    virtual void Show(const std::optional<std::string>& placement) = 0;
};

/// The SDKs the game talks to. Until the app installs others, both are a house-advert service
/// with every advert available.
class AdSdks {
  public:
    static DisplayAdSdk& Display();
    static VideoAdSdk& Video();
    /// Installs both (the same object may serve both); null puts the default back.
    static void Install(std::shared_ptr<DisplayAdSdk> display, std::shared_ptr<VideoAdSdk> video);
};

}  // namespace zd
