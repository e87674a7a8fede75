#pragma once
// Shared set-up for the advert, reward and bonus tests: a manual wall clock, house adverts with a
// chosen availability, a bridge that records native calls, and a small scene with the services and
// the popups these flows open.
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_fixture.h"
#include "platform/clock.h"
#include "platform/house_ads.h"
#include "platform/native_bridge.h"

namespace zd::test {

struct NativeCall {
    std::string className, method;
    std::vector<JavaArg> args;
};

class RecordingBridge : public NativeBridge {
  public:
    void CallStatic(const std::string& c, const std::string& m, const std::vector<JavaArg>& a) override {
        calls.push_back({c, m, a});
    }
    std::vector<NativeCall> calls;
};

class AdsTest : public GameTest {
  public:
    void SetUp() override {
        GameTest::SetUp();
        SetClock("2026-12-23T10:00:00");
        UseAds(AdAvailability::Available);
        bridge = std::make_shared<RecordingBridge>();
        NativeBridge::Install(bridge);
    }
    void TearDown() override {
        Engine::Get().Reset();
        AdSdks::Install(nullptr, nullptr);
        NativeBridge::Install(nullptr);
    }
    void UseAds(AdAvailability a) {
        house = std::make_shared<HouseAdService>(a);
        AdSdks::Install(house, house);
    }
    /// The wall clock (local time = UTC here) now reads `iso`.
    static void SetClock(const std::string& iso) {
        DateTime t;
        ASSERT_TRUE(ParseIsoDateTime(iso, t)) << iso;
        Engine::Get().clock = std::make_unique<ManualClock>(t, 0);
    }
    /// Runs frames of 1/60 s for `seconds`, the wall clock and the house adverts moving along.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            static_cast<ManualClock&>(*Engine::Get().clock).Advance(1.0 / 60);
            house->Tick(1.0f / 60);
            Engine::Get().Frame(1.0f / 60, InputFrame{});
        }
    }
    /// Ends the game as quitting does; the settings store stays, as the file would.
    static void QuitGame() {
        Engine::Get().scene.Clear();
        GameManager::SetApplicationIsQuitting(false);
        PendingUnlock::SetApplicationIsQuitting(false);
    }
    static GameNavigationController* Nav() { return GameNavigationController::Instance(); }
    static GameState Top() { return Nav()->NavigationStackPeek(); }

    /// Services, a camera and the popups of these flows (as live-copied templates).
    static std::string ServicesScene(const std::string& extraObjects = "") {
        return R"({"objects":[
          {"name":"Camera","tag":"Camera","components":[{"type":"Camera"}]},
          {"name":"GM","tag":"GameManager","components":[{"type":"GameManager"}]},
          {"name":"Pending","components":[{"type":"PendingUnlock"}]},
          {"name":"Ads","components":[{"type":"AdManager"}]},
          {"name":"menu","template":true,"components":[{"id":1,"type":"BasePanel","fields":{"state":"MainMenu"}}]},
          {"name":"grid","template":true,"components":[{"id":2,"type":"BasePanel","fields":{"state":"SelectionScene"}}]},
          {"name":"offer","template":true,"components":[{"id":3,"type":"WatchVideoPopup",
             "fields":{"state":"UnlockOfferPopup","isPopup":true}}]},
          {"name":"later","template":true,"components":[{"id":4,"type":"TryLaterVideoPopup",
             "fields":{"state":"TryLaterVideoPopup","isPopup":true}}]},
          {"name":"congrats","template":true,"components":[{"id":5,"type":"CongratzPopup",
             "fields":{"state":"Congratulations","isPopup":true}},{"type":"UIPanel"},
             {"type":"TweenAlpha","enabled":false,"fields":{"from":1,"to":0,"duration":1}}]},
          {"name":"Nav","tag":"GameNavigationController","components":[{"type":"GameNavigationController",
             "fields":{"mode":"Templates","initialState":"MainMenu",
             "panels":[{"ref":1},{"ref":2},{"ref":3},{"ref":4},{"ref":5}]}}]})" +
               extraObjects + "]}";
    }

    std::shared_ptr<HouseAdService> house;
    std::shared_ptr<RecordingBridge> bridge;
};

}  // namespace zd::test
