/*
 * Checks how the adverts served by HouseAdService load, show and end. Adverts are created by the
 * service and then loaded and shown through their own objects, but progress happens in Tick: there
 * loads finish and the countdown runs. Screen tells what is on display at a given moment, while
 * callbacks and ShowResult tell how an advert ended. The tests call the service from one thread,
 * yet the reward callback arrives on another.
 */
#include "platform/house_ads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/log.h"

using namespace zd;

namespace {

AdRequest Npa() {
    return AdRequest{{{"npa", "1"}}};
}

TEST(HouseAds, AvailabilityDecidesWhetherAndWhenAdvertsLoad) {
    Log::SetStderr(false);
    // The waits are seconds passed to two successive Ticks, so they add up: a slow advert is not
    // there after 2.9 but is after 3.1. An unavailable one is still missing after 10.
    struct Case {
        const char* option;
        float firstWait, secondWait;
        bool afterFirst, afterSecond;
    };
    for (Case c : {Case{"available", 0, 0, true, true}, Case{"unavailable", 0, 10, false, false},
                   Case{"slow", 2.9f, 0.2f, false, true}}) {
        auto house = std::make_shared<HouseAdService>(*ParseAdAvailability(c.option));
        auto inter = house->CreateInterstitial("i");
        auto rewarded = house->CreateRewardedAd("r");
        house->Initialize("game", false);
        inter->LoadAd(Npa());
        rewarded->LoadAd(Npa());
        house->Tick(c.firstWait);
        EXPECT_EQ(inter->IsLoaded(), c.afterFirst) << c.option;
        EXPECT_EQ(rewarded->IsLoaded(), c.afterFirst) << c.option;
        EXPECT_EQ(house->IsReady(std::nullopt), c.afterFirst) << c.option;
        house->Tick(c.secondWait);
        EXPECT_EQ(rewarded->IsLoaded(), c.afterSecond) << c.option;
    }
    EXPECT_EQ(ParseAdAvailability("sometimes"), std::nullopt);
}

TEST(HouseAds, TheRewardedCardCountsDownFiveSecondsAndPaysOnAnotherThread) {
    auto house = std::make_shared<HouseAdService>(AdAvailability::Available);
    auto ad = house->CreateRewardedAd("r");
    std::atomic<int> earned{0};
    std::atomic<bool> otherThread{false};
    int closed = 0;
    const auto main = std::this_thread::get_id();
    ad->OnUserEarnedReward = [&] {
        // Stored before `earned` goes up, so whoever reads 1 there also sees the outcome of this
        // comparison. Both are atomic because the callback runs beside the test's thread.
        otherThread = std::this_thread::get_id() != main;
        ++earned;
    };
    ad->OnAdClosed = [&] { ++closed; };
    ad->LoadAd(Npa());
    house->Tick(0);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // a shown advert is used up
    EXPECT_EQ(house->Screen().card, HouseAdScreen::Card::Rewarded);
    EXPECT_FLOAT_EQ(house->Screen().secondsLeft, 5);
    // Stops just short of the five seconds; the next 0.2 brings the total to 5.1. The zero-length
    // Tick after it moves no time but gives the service one more turn to deliver the ending before
    // the checks.
    house->Tick(4.9f);
    EXPECT_EQ(earned, 0);
    house->Tick(0.2f);
    house->Tick(0);
    EXPECT_EQ(earned, 1);
    EXPECT_TRUE(otherThread);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(house->Screen().card, HouseAdScreen::Card::None);
}

TEST(HouseAds, TheCloseControlSkipsWithoutReward) {
    auto house = std::make_shared<HouseAdService>(AdAvailability::Available);
    auto ad = house->CreateRewardedAd("r");
    int earned = 0;
    ad->OnUserEarnedReward = [&] { ++earned; };
    ad->LoadAd(Npa());
    house->Tick(0);
    ad->Show();
    house->Tick(2);
    house->CloseCard();
    // Runs well past the five seconds, which shows that closing ended the countdown instead of
    // merely hiding the card.
    house->Tick(10);
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(house->Screen().card, HouseAdScreen::Card::None);

    // The video service reports each ending through its result.
    house->Initialize("game", false);
    house->Tick(0);
    std::vector<ShowResult> results;
    std::mutex m;
    // The lock allows the result to be delivered from a thread other than the test's.
    auto record = [&](ShowResult r) {
        std::lock_guard g(m);
        results.push_back(r);
    };
    house->Show(std::string("rewardedVideo"), record);
    house->CloseCard();
    house->Tick(0);
    // The first show was closed at once and counts as skipped; this one runs its full five seconds
    // and counts as finished. The results must arrive in that order.
    house->Show(std::string("rewardedVideo"), record);
    house->Tick(5);
    house->Tick(0);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST(HouseAds, BannersShowAtTheirEdgeOrReportWhyNot) {
    for (auto a : {AdAvailability::Available, AdAvailability::Unavailable}) {
        auto house = std::make_shared<HouseAdService>(a);
        auto banner = house->CreateBanner("b", AdPosition::Top);
        std::string failure;
        int loaded = 0;
        banner->OnAdLoaded = [&] { ++loaded; };
        banner->OnAdFailedToLoad = [&](const std::string& why) { failure = why; };
        banner->LoadAd(Npa());
        // Show comes before the Tick that completes the load, so the request has to be remembered
        // until the banner is there.
        banner->Show();
        house->Tick(0);
        const bool available = a == AdAvailability::Available;
        EXPECT_EQ(house->Screen().bannerShown, available);
        EXPECT_EQ(loaded, available ? 1 : 0);
        EXPECT_EQ(failure.empty(), available);
        if (!available) continue;
        EXPECT_EQ(house->Screen().bannerPosition, AdPosition::Top);
        banner->Hide();
        EXPECT_FALSE(house->Screen().bannerShown);
        banner->Show();
        // Destroyed while on display and without a Hide first; the banner must leave the screen
        // all the same.
        banner->Destroy();
        EXPECT_FALSE(house->Screen().bannerShown);
    }
}

TEST(HouseAds, AnAdvertOutlivingItsServiceIsHarmless) {
    std::unique_ptr<RewardedAd> ad;
    {
        auto house = std::make_shared<HouseAdService>(AdAvailability::Available);
        ad = house->CreateRewardedAd("r");
    }
    // The test's handle on the service ended with the block above, so no Tick can follow. Loading
    // and showing must then pass quietly and leave the advert unloaded.
    ad->LoadAd(Npa());
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
}

}  // namespace
