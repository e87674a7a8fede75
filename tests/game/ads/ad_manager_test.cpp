#include "game/ads/ad_manager.h"

#include <thread>

#include "engine/settings.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/fake_ad_sdk.h"
#include "game/ads/reward_final_remover.h"

using namespace zd;
using zd::test::AdsTest;
using zd::test::FakeAdSdk;

namespace {

class AdManagerTest : public AdsTest {
  protected:
    void StartWithFake(const std::string& extra = "") {
        fake = std::make_shared<FakeAdSdk>();
        AdSdks::Install(fake, fake);
        Load(ServicesScene(extra));
        Frames(1);
        ads = AdManager::Instance();
        ASSERT_NE(ads, nullptr);
    }
    // The game's own house adverts, with no outside service installed.
    void StartWithHouseAdverts() {
        Load(ServicesScene(Item()));
        Run(0.1);
        ads = AdManager::Instance();
    }
    std::vector<std::string>& Calls() { return fake->r.calls; }
    // A locked item whose badge counts its rewards.
    static std::string Item() {
        return R"(,{"name":"List","children":[{"name":"Grid","children":[{"name":"7","components":[
            {"type":"BoxCollider","fields":{"size":[100,100,0]}},{"type":"RewardFinalRemover"}]}]}]})";
    }
    static GameObject* ItemObject() { return GameObject::Find("List/Grid/7"); }
    static int Grants() { return static_cast<int>(InfoLinesStartingWith("thisOne").size()); }

    std::shared_ptr<FakeAdSdk> fake;
    AdManager* ads = nullptr;
};

TEST_F(AdManagerTest, StartUpInitialisesBothSdksAndAsksForNonPersonalisedAdverts) {
    StartWithFake();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"init display", "create interstitial house-interstitial",
                                                 "load interstitial npa=1", "create rewarded house-rewarded",
                                                 "load rewarded npa=1", "init video zire-daziv"}));
}

TEST_F(AdManagerTest, BannersReplaceEachOtherAndOnlyTheTwoEdgesAreAccepted) {
    StartWithFake();
    Calls().clear();
    ads->HideBanner();  // before any banner: nothing
    ads->Showbanner("Bottom");
    ads->Showbanner("Top");
    // The first banner is hidden and destroyed before the second is created, so two never exist
    // together.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{
                  "create banner house-banner bottom", "load banner npa=1", "show banner", "hide banner",
                  "destroy banner", "create banner house-banner top", "load banner npa=1", "show banner"}));
    EXPECT_EQ(InfoLinesStartingWith("Bottom").size(), 1u);
    Calls().clear();
    // Positions are matched by case. The refused name still removes the banner on screen, and
    // nothing replaces it.
    ads->Showbanner("bottom");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"hide banner", "destroy banner"}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "unknown banner position 'bottom'"));
}

TEST_F(AdManagerTest, AnInterstitialComesFromTheDisplaySdkThenTheVideoSdkElseNothing) {
    StartWithFake();
    struct Case {
        bool loaded, videoReady;
        std::vector<std::string> calls;
        size_t videosShown;
    };
    // When both SDKs are ready the video one stays unused. A new interstitial is requested in all
    // three cases, even when nothing could be shown.
    const Case cases[] = {
        {true,
         true,
         {"show interstitial", "create interstitial house-interstitial", "load interstitial npa=1"},
         0},
        {false, true, {"create interstitial house-interstitial", "load interstitial npa=1"}, 1},
        {false, false, {"create interstitial house-interstitial", "load interstitial npa=1"}, 0},
    };
    for (const Case& c : cases) {
        Calls().clear();
        fake->r.shownPlacements.clear();
        fake->r.interstitialLoaded = c.loaded;
        fake->r.videoReady = c.videoReady;
        ads->ShowInterstitiol();
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(fake->r.shownPlacements.size(), c.videosShown);
    }
    // Switched off, the manager neither shows the loaded advert nor requests another.
    ads->AdActive = false;
    Calls().clear();
    fake->r.interstitialLoaded = true;
    ads->ShowInterstitiol();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(AdManagerTest, ARewardReachesTheItemOnceInALaterFrame) {
    StartWithFake(Item());
    fake->r.rewardedLoaded = true;
    ads->ShowRewardedVedio(ItemObject());
    ASSERT_TRUE(fake->r.lastEarned);
    fake->r.lastEarned();
    EXPECT_EQ(Grants(), 0);
    Frames(1);
    EXPECT_EQ(Grants(), 1);
    // Further frames must not pay the same reward again.
    Frames(3);
    EXPECT_EQ(Grants(), 1);
    EXPECT_FALSE(ads->isRewardGiven());
}

TEST_F(AdManagerTest, AfterAShownRewardedAdvertTheNextCallFallsBackToTheVideoPlacement) {
    StartWithFake(Item());
    fake->r.rewardedLoaded = true;
    fake->r.videoReady = true;
    ads->ShowRewardedVedio(ItemObject());
    Calls().clear();
    ads->ShowRewardedVedio(ItemObject());
    // Only the reload is recorded here; the video advert shows up in shownPlacements.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"create rewarded house-rewarded", "load rewarded npa=1"}));
    ASSERT_EQ(fake->r.shownPlacements.size(), 1u);
    EXPECT_EQ(fake->r.shownPlacements[0], std::optional<std::string>("rewardedVideo"));
    // Each result: skipped and failed give nothing, finished gives one reward a frame later.
    const std::pair<ShowResult, int> results[] = {
        {ShowResult::Skipped, 0}, {ShowResult::Failed, 0}, {ShowResult::Finished, 1}};
    // The expected grants are totals so far, so Finished has to come last: the counts run 0, 0, 1.
    for (auto [result, grants] : results) {
        fake->r.lastResult(result);
        Frames(1);
        EXPECT_EQ(Grants(), grants) << static_cast<int>(result);
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Ad skipped. Son, I am dissapointed in you"));
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "I swear this has never happened to me before"));
}

TEST_F(AdManagerTest, AnEmptyPlacementIsTheDefaultPlacementNotAnEmptyName) {
    StartWithFake();
    ads->VideoInterstitialPlacemntID = "";
    fake->r.videoReady = true;
    ads->ShowInterstitiol();
    ASSERT_EQ(fake->r.shownPlacements.size(), 1u);
    EXPECT_EQ(fake->r.shownPlacements[0], std::nullopt);
    // The rule covers the readiness questions as well as the show call.
    for (const auto& asked : fake->r.readyAsked) EXPECT_NE(asked, std::optional<std::string>(""));
}

TEST_F(AdManagerTest, ARewardAskedForByAnObjectWithoutABadgeWarnsAndIsDropped) {
    StartWithFake(Item());
    fake->r.rewardedLoaded = true;
    ads->ShowRewardedVedio(GameObject::Find("List"));
    Engine::Get().scene.Destroy(GameObject::Find("List"));
    Frames(1);
    fake->r.lastEarned();
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "the reward arrived for nothing that can take it"));
    EXPECT_FALSE(ads->isRewardGiven());
    EXPECT_NE(Settings::GetInt("7List"), 1);
}

TEST_F(AdManagerTest, WithNoAdvertToShowTheChildSeesTheTryLaterPopup) {
    StartWithFake(Item());
    for (bool active : {true, false}) {
        ads->AdActive = active;
        ads->ShowRewardedVedio(ItemObject());
        EXPECT_EQ(Top(), GameState::TryLaterVideoPopup) << active;
        // Popped so that the second pass has to open the popup itself.
        Nav()->PopMenu();
        Frames(1);
    }
}

// Run under ThreadSanitizer by the tsan preset: the SDK reports the reward from its own thread while
// the main loop keeps running frames.
TEST_F(AdManagerTest, AdRewardThreadsTheRewardFromAnotherThreadArrivesOnceOnTheMainLoop) {
    StartWithFake(Item());
    fake->r.rewardedLoaded = true;
    ads->ShowRewardedVedio(ItemObject());
    // Copied before the thread starts, so the thread does not read the fake's record while frames
    // are running.
    auto earned = fake->r.lastEarned;
    std::atomic<bool> fired{false};
    std::thread sdk([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        earned();
        fired = true;
    });
    while (!fired.load()) Frames(1);  // the main loop keeps running while the SDK thread works
    sdk.join();
    // The reward may arrive after the loop's last frame, so more are run; they would also reveal a
    // second payment.
    Frames(3);
    EXPECT_EQ(Grants(), 1);
    EXPECT_FALSE(ads->isRewardGiven());
}

// Also under ThreadSanitizer: the house adverts pay the display reward and then the video result
// from their own delivery thread.
TEST_F(AdManagerTest, AdRewardThreadsTheHouseAdvertsPayFromTheirOwnThread) {
    StartWithHouseAdverts();
    for (int shown = 1; shown <= 2; ++shown) {
        ads->ShowRewardedVedio(ItemObject());
        ASSERT_EQ(house->Screen().card, HouseAdScreen::Card::Rewarded) << shown;
        Run(5.2);
        EXPECT_EQ(Grants(), shown);
    }
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "finish"));  // the second came through the video service
}

// Under ThreadSanitizer too: the child leaves the screen while the card plays, and the reward comes
// from the SDK's thread after the item's object is gone. The key taken when the card was asked for
// still unlocks it, once, and a new copy of the item shows it unlocked.
TEST_F(AdManagerTest, RewardNeverLostWhenTheAskingScreenIsGoneBeforeTheEnd) {
    StartWithFake(Item());
    fake->r.rewardedLoaded = true;
    ads->ShowRewardedVedio(ItemObject());
    auto earned = fake->r.lastEarned;
    Engine::Get().scene.Destroy(GameObject::Find("List"));
    Frames(1);
    ASSERT_EQ(ItemObject(), nullptr);
    for (int twice = 0; twice < 2; ++twice) {
        std::thread sdk([&] { earned(); });
        sdk.join();
        Frames(2);
    }
    EXPECT_EQ(Settings::GetInt("7List"), 1);
    EXPECT_EQ(InfoLinesStartingWith("RewardFinalRemover: item \"7List\" is not on screen").size(), 1u)
        << "granted exactly once";
    EXPECT_FALSE(ads->isRewardGiven());
    // The screen comes back: the item is usable with the full time less the frames since.
    Load(R"({"objects":[)" + Item().substr(1) + "]}");
    Frames(1);
    auto* badge = ItemObject()->GetComponent<RewardFinalRemover>();
    EXPECT_TRUE(badge->isOnePurchased());
    EXPECT_FALSE(badge->image()->activeSelf());
    EXPECT_NEAR(badge->LevelTime, 240, 1.5);
}

// The house card closed before its countdown ends pays nothing, from either advert service.
TEST_F(AdManagerTest, RewardNeverLostNorGivenForACardClosedEarly) {
    StartWithHouseAdverts();
    for (int shown = 1; shown <= 2; ++shown) {
        ads->ShowRewardedVedio(ItemObject());
        ASSERT_EQ(house->Screen().card, HouseAdScreen::Card::Rewarded) << shown;
        Run(2);
        house->CloseCard();
        Run(5);
        EXPECT_EQ(house->Screen().card, HouseAdScreen::Card::None);
    }
    EXPECT_EQ(Grants(), 0);
    EXPECT_NE(Settings::GetInt("7List"), 1);
}

}  // namespace
