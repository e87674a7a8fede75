#pragma once
// House adverts: the game's own cards standing in for an advert network, behind the two SDK
// interfaces. A banner strip at one edge, a full-screen card with a close control, and a rewarded
// card with a 5 s countdown: when it runs out the card closes itself and the reward is earned; its
// close control skips without a reward.
//
// Availability follows `--ads`: available (loaded at once), unavailable (nothing ever loads; banners
// report a failure), slow (loaded 3 s after the request). Time moves only through Tick, so the
// cards follow the game's frames. The earned reward and the video result are delivered on a
// thread of their own, as a real SDK's are; Tick waits for the previous delivery, so a headless run
// sees the reward in the same frame every time.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/advert_sdk.h"

namespace zd {

enum class AdAvailability { Available, Unavailable, Slow };

/// Parses "available", "unavailable" or "slow".
std::optional<AdAvailability> ParseAdAvailability(const std::string& text);

/// What the house adverts have on screen now, for the game's view of them.
struct HouseAdScreen {
    enum class Card { None, Interstitial, Rewarded };
    bool bannerShown = false;
    AdPosition bannerPosition = AdPosition::Bottom;
    Card card = Card::None;
    /// Seconds left on the rewarded card's countdown.
    float secondsLeft = 0;
};

class HouseAdService : public DisplayAdSdk,
                       public VideoAdSdk,
                       public std::enable_shared_from_this<HouseAdService> {
  public:
    static constexpr float kLoadDelaySlow = 3.0f;
    static constexpr float kRewardedSeconds = 5.0f;

    explicit HouseAdService(AdAvailability availability);
    ~HouseAdService() override;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    // Display-advert SDK.
    void Initialize(std::function<void()> onDone) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdPosition position) override;

    // Video-advert SDK.
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::optional<std::string>& placement) const override;
    void Show(const std::optional<std::string>& placement, std::function<void(ShowResult)> onResult) override;
    void Show(const std::optional<std::string>& placement) override;

    /// Moves loads and the countdown on by `seconds` (main loop, once a frame).
    void Tick(float seconds);
    /// The close control of the card on screen: a rewarded card is skipped without a reward.
    void CloseCard();
    HouseAdScreen Screen() const;
    AdAvailability availability() const { return availability_; }

    struct Slot;  // one advert object's loading state, shared with the object the SDK handed out

  private:
    friend class HouseInterstitial;
    friend class HouseRewarded;
    friend class HouseBanner;
    friend class HouseVideoSlot;

    void StartLoad(Slot& slot);
    void ShowCard(HouseAdScreen::Card card, std::shared_ptr<Slot> slot,
                  std::function<void(ShowResult)> onResult);
    void Deliver(std::function<void()> work);
    void JoinDelivery();
    void EndCard(ShowResult result);

    AdAvailability availability_;
    std::vector<std::weak_ptr<Slot>> slots_;
    std::shared_ptr<Slot> videoSlot_;
    HouseAdScreen screen_;
    std::shared_ptr<Slot> cardSlot_;
    std::function<void(ShowResult)> cardResult_;
    std::weak_ptr<Slot> bannerSlot_;
    std::thread delivery_;
};

}  // namespace zd
