/*
 * Stands in for the display and the video SDK with one object, whose factories hand out adverts
 * that all write to the same Record. A test scripts the answers by setting the record's loaded and
 * ready flags, then reads the calls back in order. Initialisation completes at once, but show
 * results and earned rewards are kept for the test to fire. The adverts hold references into the
 * fake, so it must outlive them.
 */
#pragma once
// A scripted pair of advert SDKs that records every call, for the advert manager's tests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/advert_sdk.h"

namespace zd::test {

class FakeAdSdk : public DisplayAdSdk, public VideoAdSdk {
  public:
    // Both SDKs share one call list, so the order between them can be checked too. The three flags
    // are inputs: recording a load does not set them, so the test decides when an advert counts as
    // loaded.
    struct Record {
        std::vector<std::string> calls;  // "create rewarded house-rewarded", "load rewarded npa=1", ...
        bool interstitialLoaded = false, rewardedLoaded = false, videoReady = false;
        // An empty optional means that no placement was given, which stays distinct from a
        // placement whose name is an empty string.
        std::vector<std::optional<std::string>> readyAsked, shownPlacements;
        // Holds the callback of the latest video show that passed one. A show without a callback
        // leaves the earlier one in place.
        std::function<void(ShowResult)> lastResult;
        std::function<void()> lastEarned;
    };
    Record r;

    // The callback runs before this call returns, so code under test must already be prepared for
    // completion.
    void Initialize(std::function<void()> done) override {
        r.calls.push_back("init display");
        if (done) done();
    }
    void Initialize(const std::string& gameId, bool) override { r.calls.push_back("init video " + gameId); }

    // Records loads with the request's "npa" extra.
    struct Loader {
        Record& rec;
        std::string kind;
        // The extra's value is written as it was passed, and its absence is recorded as
        // "personalised", so a test can tell a request without the extra from one that carries it.
        void Load(const AdRequest& q) const {
            auto it = q.extras.find("npa");
            rec.calls.push_back("load " + kind +
                                (it != q.extras.end() ? " npa=" + it->second : " personalised"));
        }
    };
    struct Inter : InterstitialAd {
        explicit Inter(Record& rec) : l{rec, "interstitial"} {}
        Loader l;
        void LoadAd(const AdRequest& q) override { l.Load(q); }
        bool IsLoaded() const override { return l.rec.interstitialLoaded; }
        void Show() override { l.rec.calls.push_back("show interstitial"); }
    };
    struct Rewarded : RewardedAd {
        explicit Rewarded(Record& rec) : l{rec, "rewarded"} {}
        Loader l;
        void LoadAd(const AdRequest& q) override { l.Load(q); }
        bool IsLoaded() const override { return l.rec.rewardedLoaded; }
        // Showing uses up the advert: the flag drops and the test must set it again before another
        // one counts as loaded. The reward handler is copied at this moment, so it has to be
        // assigned before the show, and nothing is earned until the test calls lastEarned.
        void Show() override {
            l.rec.calls.push_back("show rewarded");
            l.rec.rewardedLoaded = false;
            l.rec.lastEarned = OnUserEarnedReward;
        }
    };
    struct Banner : BannerView {
        explicit Banner(Record& rec) : l{rec, "banner"} {}
        Loader l;
        void LoadAd(const AdRequest& q) override { l.Load(q); }
        void Show() override { l.rec.calls.push_back("show banner"); }
        void Hide() override { l.rec.calls.push_back("hide banner"); }
        void Destroy() override { l.rec.calls.push_back("destroy banner"); }
    };

    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& id) override {
        r.calls.push_back("create interstitial " + id);
        return std::make_unique<Inter>(r);
    }
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& id) override {
        r.calls.push_back("create rewarded " + id);
        return std::make_unique<Rewarded>(r);
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string& id, AdPosition p) override {
        r.calls.push_back("create banner " + id + (p == AdPosition::Top ? " top" : " bottom"));
        return std::make_unique<Banner>(r);
    }
    // The interface makes this query const, yet the question itself has to be logged, hence the
    // cast. That is valid as long as the fake is not itself declared const.
    bool IsReady(const std::optional<std::string>& placement) const override {
        const_cast<Record&>(r).readyAsked.push_back(placement);
        return r.videoReady;
    }
    void Show(const std::optional<std::string>& placement, std::function<void(ShowResult)> cb) override {
        r.shownPlacements.push_back(placement);
        r.lastResult = std::move(cb);
    }
    void Show(const std::optional<std::string>& placement) override {
        r.shownPlacements.push_back(placement);
    }
};

}  // namespace zd::test
