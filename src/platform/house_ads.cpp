/*
 * Simulates two advert SDKs with one service that shares a Slot with each advert object it hands
 * out. LoadAd marks the slot as loading, Tick finishes the load and raises the events, and Show
 * passes the slot to ShowCard, which uses it up and holds the screen until EndCard. One card can
 * be up at a time, for both SDKs together. Adverts and service refer to each other weakly, so
 * either may go first, but the service must be owned by a shared_ptr or its adverts cannot reach
 * it. A locked holder gives out the current SDKs.
 */
#include "platform/house_ads.h"

#include "platform/log.h"

namespace zd {

// `loading` and `loaded` are never both set: StartLoad clears the one as it sets the other, and
// Tick does the reverse. `wait` counts only while loading.
struct HouseAdService::Slot {
    enum class Kind { Interstitial, Rewarded, Banner, Video };
    Kind kind = Kind::Interstitial;
    std::string unit;
    bool loading = false;
    bool loaded = false;
    float wait = 0;
    // Banners only.
    AdPosition position = AdPosition::Bottom;
    bool showRequested = false;
    // Once set it stays set, and the banner then ignores LoadAd and Show.
    bool destroyed = false;
    // Rewarded adverts and banners: the SDK object's handlers, reached through it.
    RewardedAd* rewarded = nullptr;
    BannerView* banner = nullptr;
};

namespace {

const char* KindName(HouseAdService::Slot::Kind k) {
    using K = HouseAdService::Slot::Kind;
    switch (k) {
        case K::Interstitial:
            return "interstitial";
        case K::Rewarded:
            return "rewarded";
        case K::Banner:
            return "banner";
        case K::Video:
            return "video";
    }
    return "advert";
}

}  // namespace

std::optional<AdAvailability> ParseAdAvailability(const std::string& text) {
    if (text == "available") return AdAvailability::Available;
    if (text == "unavailable") return AdAvailability::Unavailable;
    if (text == "slow") return AdAvailability::Slow;
    return std::nullopt;
}

class HouseInterstitial : public InterstitialAd {
  public:
    HouseInterstitial(std::weak_ptr<HouseAdService> s, std::shared_ptr<HouseAdService::Slot> slot)
        : service_(std::move(s)), slot_(std::move(slot)) {}
    void LoadAd(const AdRequest&) override {
        if (auto s = service_.lock()) s->StartLoad(*slot_);
    }
    bool IsLoaded() const override { return slot_->loaded; }
    void Show() override {
        auto s = service_.lock();
        // `loaded` can still be true after the service is gone, so both are checked.
        if (!s || !slot_->loaded) {
            Log::Warning("House advert: the interstitial is not loaded; nothing is shown");
            return;
        }
        s->ShowCard(HouseAdScreen::Card::Interstitial, slot_, nullptr);
    }

  private:
    std::weak_ptr<HouseAdService> service_;
    std::shared_ptr<HouseAdService::Slot> slot_;
};

class HouseRewarded : public RewardedAd {
  public:
    HouseRewarded(std::weak_ptr<HouseAdService> s, std::shared_ptr<HouseAdService::Slot> slot)
        : service_(std::move(s)), slot_(std::move(slot)) {
        slot_->rewarded = this;
    }
    // The slot can outlive this object, as a card on screen holds it. The cleared pointer keeps
    // EndCard from calling into a deleted advert.
    ~HouseRewarded() override { slot_->rewarded = nullptr; }
    void LoadAd(const AdRequest&) override {
        if (auto s = service_.lock()) s->StartLoad(*slot_);
    }
    bool IsLoaded() const override { return slot_->loaded; }
    void Show() override {
        auto s = service_.lock();
        if (!s || !slot_->loaded) {
            Log::Warning("House advert: the rewarded advert is not loaded; nothing is shown");
            return;
        }
        s->ShowCard(HouseAdScreen::Card::Rewarded, slot_, nullptr);
    }

  private:
    std::weak_ptr<HouseAdService> service_;
    std::shared_ptr<HouseAdService::Slot> slot_;
};

class HouseBanner : public BannerView {
  public:
    HouseBanner(std::weak_ptr<HouseAdService> s, std::shared_ptr<HouseAdService::Slot> slot)
        : service_(std::move(s)), slot_(std::move(slot)) {
        slot_->banner = this;
    }
    ~HouseBanner() override {
        slot_->banner = nullptr;
        slot_->destroyed = true;
    }
    void LoadAd(const AdRequest&) override {
        if (slot_->destroyed) return;
        if (auto s = service_.lock()) s->StartLoad(*slot_);
    }
    // A request made before the load is done is remembered, and the banner appears once loaded.
    void Show() override { slot_->showRequested = !slot_->destroyed; }
    void Hide() override { slot_->showRequested = false; }
    void Destroy() override {
        slot_->destroyed = true;
        slot_->showRequested = false;
    }

  private:
    std::weak_ptr<HouseAdService> service_;
    std::shared_ptr<HouseAdService::Slot> slot_;
};

HouseAdService::HouseAdService(AdAvailability availability) : availability_(availability) {}

HouseAdService::~HouseAdService() {
    // A std::thread destroyed while joinable ends the program, so the last delivery is waited for.
    JoinDelivery();
}

void HouseAdService::Initialize(std::function<void()> onDone) {
    Log::Info("House advert: display service ready");
    if (onDone) onDone();
}

std::unique_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string& adUnitId) {
    auto slot = std::make_shared<Slot>();
    slot->kind = Slot::Kind::Interstitial;
    slot->unit = adUnitId;
    slots_.push_back(slot);
    return std::make_unique<HouseInterstitial>(weak_from_this(), slot);
}

std::unique_ptr<RewardedAd> HouseAdService::CreateRewardedAd(const std::string& adUnitId) {
    auto slot = std::make_shared<Slot>();
    slot->kind = Slot::Kind::Rewarded;
    slot->unit = adUnitId;
    slots_.push_back(slot);
    return std::make_unique<HouseRewarded>(weak_from_this(), slot);
}

std::unique_ptr<BannerView> HouseAdService::CreateBanner(const std::string& adUnitId, AdPosition position) {
    auto slot = std::make_shared<Slot>();
    slot->kind = Slot::Kind::Banner;
    slot->unit = adUnitId;
    slot->position = position;
    slots_.push_back(slot);
    // Screen reports only the newest banner, even while an older one still lives.
    bannerSlot_ = slot;
    return std::make_unique<HouseBanner>(weak_from_this(), slot);
}

void HouseAdService::Initialize(const std::string& gameId, bool testMode) {
    Log::Info("House advert: video service ready for game '" + gameId + "'" +
              (testMode ? " (test mode)" : ""));
    // The service owns this slot itself, as no advert object holds it. A second call reuses the
    // slot and loads again.
    if (!videoSlot_) {
        videoSlot_ = std::make_shared<Slot>();
        videoSlot_->kind = Slot::Kind::Video;
        slots_.push_back(videoSlot_);
    }
    StartLoad(*videoSlot_);
}

bool HouseAdService::IsReady(const std::optional<std::string>&) const {
    // One video serves all placements, so the name is not looked at.
    return videoSlot_ && videoSlot_->loaded;
}

void HouseAdService::Show(const std::optional<std::string>& placement,
                          std::function<void(ShowResult)> onResult) {
    if (!IsReady(placement) || screen_.card != HouseAdScreen::Card::None) {
        Log::Warning("House advert: no video is ready for placement '" + placement.value_or("(default)") +
                     "'");
        // The failure goes through Deliver too, so the result arrives on the delivery thread
        // however the call ends.
        if (onResult) Deliver([onResult] { onResult(ShowResult::Failed); });
        return;
    }
    // The video borrows the rewarded card for its countdown; the slot's kind tells the two apart
    // in EndCard.
    ShowCard(HouseAdScreen::Card::Rewarded, videoSlot_, std::move(onResult));
}

void HouseAdService::Show(const std::optional<std::string>& placement) {
    Show(placement, nullptr);
}

void HouseAdService::StartLoad(Slot& slot) {
    // Loading again gives up an advert that was ready; it cannot be shown until Tick completes the
    // new load.
    slot.loaded = false;
    slot.loading = true;
    // Even with no delay the load ends in the next Tick, not here, so LoadAd raises no event
    // itself.
    slot.wait = availability_ == AdAvailability::Slow ? kLoadDelaySlow : 0.0f;
}

void HouseAdService::ShowCard(HouseAdScreen::Card card, std::shared_ptr<Slot> slot,
                              std::function<void(ShowResult)> onResult) {
    if (screen_.card != HouseAdScreen::Card::None) {
        Log::Warning("House advert: a card is already on screen; the new one is not shown");
        return;
    }
    slot->loaded = false;  // a shown advert is used up
    screen_.card = card;
    screen_.secondsLeft = card == HouseAdScreen::Card::Rewarded ? kRewardedSeconds : 0.0f;
    // This reference keeps the slot alive while the card is up, even if the advert object is
    // deleted.
    cardSlot_ = std::move(slot);
    cardResult_ = std::move(onResult);
    Log::Info(std::string("House advert: ") + KindName(cardSlot_->kind) + " card shown");
}

void HouseAdService::Tick(float seconds) {
    JoinDelivery();
    if (seconds < 0) seconds = 0;
    // Loads move on; events go out after the walk, as a handler may create new adverts.
    std::vector<std::shared_ptr<Slot>> done;
    for (auto it = slots_.begin(); it != slots_.end();) {
        auto slot = it->lock();
        if (!slot) {
            it = slots_.erase(it);
            continue;
        }
        if (slot->loading) {
            slot->wait -= seconds;
            // A slow load ticked by 1 s goes from 3 to 2, 1 and 0, and ends on the third Tick. A
            // wait of 0 ends here even when no time has passed.
            if (slot->wait <= 0) {
                slot->loading = false;
                done.push_back(slot);
            }
        }
        ++it;
    }
    for (auto& slot : done) {
        // Tested at the slot's turn, as an earlier handler may have destroyed this banner.
        if (slot->destroyed) continue;
        // Only banners hear of the failure; other adverts just stay not loaded.
        if (availability_ == AdAvailability::Unavailable) {
            if (slot->banner && slot->banner->OnAdFailedToLoad)
                slot->banner->OnAdFailedToLoad("No fill: no house advert is available");
            continue;
        }
        slot->loaded = true;
        if (slot->banner && slot->banner->OnAdLoaded) slot->banner->OnAdLoaded();
        if (slot->rewarded && slot->rewarded->OnAdLoaded) slot->rewarded->OnAdLoaded();
    }
    // A card shown by a handler above already loses this Tick's seconds from its 5.
    if (screen_.card == HouseAdScreen::Card::Rewarded) {
        screen_.secondsLeft -= seconds;
        if (screen_.secondsLeft <= 0) EndCard(ShowResult::Finished);
    }
}

void HouseAdService::CloseCard() {
    if (screen_.card == HouseAdScreen::Card::None) return;
    // An interstitial has no countdown to cut short, so closing it counts as finished.
    EndCard(screen_.card == HouseAdScreen::Card::Rewarded ? ShowResult::Skipped : ShowResult::Finished);
}

void HouseAdService::EndCard(ShowResult result) {
    // The card's state is moved out and cleared before the handlers run, so a handler can show the
    // next card.
    std::shared_ptr<Slot> slot = std::move(cardSlot_);
    auto onResult = std::move(cardResult_);
    bool rewarded = screen_.card == HouseAdScreen::Card::Rewarded;
    screen_.card = HouseAdScreen::Card::None;
    screen_.secondsLeft = 0;
    cardSlot_.reset();
    cardResult_ = nullptr;
    if (!slot) return;
    Log::Info(std::string("House advert: ") + KindName(slot->kind) + " card " +
              (result == ShowResult::Finished ? "finished" : "skipped"));
    if (slot->kind == Slot::Kind::Video) {
        if (onResult) Deliver([onResult, result] { onResult(result); });
        StartLoad(*slot);  // the video service keeps one video ready
        return;
    }
    if (rewarded && slot->rewarded) {
        // The reward runs on the delivery thread and OnAdClosed right here, so the two can come in
        // either order.
        if (result == ShowResult::Finished && slot->rewarded->OnUserEarnedReward)
            Deliver(slot->rewarded->OnUserEarnedReward);
        if (slot->rewarded->OnAdClosed) slot->rewarded->OnAdClosed();
    }
}

void HouseAdService::Deliver(std::function<void()> work) {
    // Deliveries run one at a time and in order. Assigning to a std::thread that is still joinable
    // would end the program.
    JoinDelivery();
    delivery_ = std::thread(std::move(work));
}

void HouseAdService::JoinDelivery() {
    if (delivery_.joinable()) delivery_.join();
}

HouseAdScreen HouseAdService::Screen() const {
    HouseAdScreen s = screen_;
    auto banner = bannerSlot_.lock();
    // A reload clears `loaded`, so the banner leaves the screen until the new load is done.
    s.bannerShown = banner && banner->loaded && banner->showRequested && !banner->destroyed;
    if (banner) s.bannerPosition = banner->position;
    return s;
}

namespace {

struct AdSdkHolder {
    std::mutex lock;
    std::shared_ptr<DisplayAdSdk> display;
    std::shared_ptr<VideoAdSdk> video;
};

// Built on first use, so it is ready however early an SDK is asked for.
AdSdkHolder& Holder() {
    static AdSdkHolder h;
    return h;
}

void EnsureDefault(AdSdkHolder& h) {
    if (h.display && h.video) return;
    // One service fills whichever half is empty, so by default both SDKs share one screen. A half
    // that was installed is kept.
    auto house = std::make_shared<HouseAdService>(AdAvailability::Available);
    if (!h.display) h.display = house;
    if (!h.video) h.video = house;
}

}  // namespace

DisplayAdSdk& AdSdks::Display() {
    AdSdkHolder& h = Holder();
    std::lock_guard guard(h.lock);
    EnsureDefault(h);
    // The holder's reference keeps the SDK alive only until Install replaces it, so callers should
    // ask again rather than store the result.
    return *h.display;
}

VideoAdSdk& AdSdks::Video() {
    AdSdkHolder& h = Holder();
    std::lock_guard guard(h.lock);
    EnsureDefault(h);
    return *h.video;
}

void AdSdks::Install(std::shared_ptr<DisplayAdSdk> display, std::shared_ptr<VideoAdSdk> video) {
    AdSdkHolder& h = Holder();
    std::lock_guard guard(h.lock);
    // A null half is filled with a house service at the next Display or Video call.
    h.display = std::move(display);
    h.video = std::move(video);
}

}  // namespace zd
