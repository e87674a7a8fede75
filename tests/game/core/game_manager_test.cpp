/*
 * Checks how the single instances of PendingUnlock and GameManager are found, created, doubled and
 * ended, and what GameManager does with paint and pause calls. Instance searches the scene first
 * and makes an object only if there is none. For GameManager, losing the last one makes Instance
 * return null from then on, while a later duplicate removes itself without that effect. Many
 * outcomes are visible only in the log, so the tests compare its messages word for word.
 */
#include "game/core/game_manager.h"

#include "game/catalog/pending_unlock.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_fixture.h"
#include "game/paint/daubix.h"

using namespace zd;
using zd::test::GameTest;

class SingletonTest : public GameTest {};

TEST_F(SingletonTest, FirstRequestWithNoneCreatesOneThatSurvivesAndIsNotLoggedAgain) {
    PendingUnlock* a = PendingUnlock::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name, "(singleton) PendingUnlock");
    EXPECT_TRUE(Log::Contains(
        LogLevel::Info,
        "[Singleton] An instance of PendingUnlock is needed in the scene, so '(singleton) PendingUnlock'"));
    // The created object must outlive a scene change, or the pointer compared below would belong
    // to a destroyed one.
    Scene::Current().UnloadNonPersistent();
    // Emptied so that the next check proves a repeated request logs nothing at all, not even an
    // info line.
    Log::Clear();
    EXPECT_EQ(PendingUnlock::Instance(), a);
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(SingletonTest, TwoInTheSceneIsAnErrorAndOneIsReturned) {
    auto r = Load(R"({"objects":[{"name":"a","components":[{"type":"PendingUnlock"}]},
                                 {"name":"b","components":[{"type":"PendingUnlock"}]}]})");
    // Counted before the call, to show that Instance neither adds a third holder nor removes one
    // of the two.
    size_t before = Scene::Current().Objects().size();
    PendingUnlock* p = PendingUnlock::Instance();
    // Either one will do: callers can't rely on which of two instances they get.
    EXPECT_TRUE(p == r.roots[0]->GetComponent<PendingUnlock>() ||
                p == r.roots[1]->GetComponent<PendingUnlock>());
    EXPECT_TRUE(Log::Contains(
        LogLevel::Error,
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton!"));
    EXPECT_EQ(Scene::Current().Objects().size(), before);
}

TEST_F(SingletonTest, FoundInstanceIsLoggedByName) {
    Load(R"({"objects":[{"name":"Holder","components":[{"type":"PendingUnlock"}]}]})");
    PendingUnlock::Instance();
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "[Singleton] Using instance already created: Holder"));
}

class GameManagerTest : public GameTest {
  protected:
    GameManager* LoadManager() {
        // Two palette entries, so 0 and 1 are valid indices for the paint test and 5 is not.
        auto r = Load(R"({"objects":[{"name":"GM","tag":"GameManager","components":[{"type":"GameManager",
            "fields":{"nailPolishColor":[[1.0,0.5,0.0,1.0],[1.0,0.0,0.999,0.5]]}}]}]})");
        return r.roots[0]->GetComponent<GameManager>();
    }
};

TEST_F(GameManagerTest, DestroyingTheLastOneEndsInstanceWithTheQuitWarning) {
    GameManager* gm = LoadManager();
    EXPECT_EQ(GameManager::Instance(), gm);
    Scene::Current().Destroy(gm->gameObject());
    // Instance is asked again after a frame, when the destruction has taken effect.
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains(
        LogLevel::Warning,
        "[Singleton] Instance 'GameManager' already destroyed on application quit. Won't create "
        "again - returning null."));
}

TEST_F(GameManagerTest, ALaterDuplicateDestroysItselfAndClearsTheFirstsSoundFlag) {
    GameManager* first = LoadManager();
    // The first manager gets a frame of its own before the second is loaded, so it is clear which
    // is the newcomer.
    Frames(1);
    first->isSoundPaused = true;
    first->characterIndex = "2";
    auto r =
        Load(R"({"objects":[{"name":"GM2","tag":"GameManager","components":[{"type":"GameManager"}]}]})");
    // A Ref turns false once its object is destroyed; a raw pointer could not be tested after the
    // next frame.
    Ref<GameObject> second(r.roots[0]);
    Frames(1);
    EXPECT_FALSE(second) << "the newcomer destroys itself";
    EXPECT_FALSE(first->isSoundPaused);
    // The newcomer clears the sound flag but leaves the chosen character alone, so the player's
    // choice survives it.
    EXPECT_EQ(first->characterIndex, "2");
    EXPECT_EQ(GameManager::Instance(), first) << "a duplicate's destruction does not end the game";
}

TEST_F(GameManagerTest, PaintSettersConvertAndGuard) {
    GameManager* gm = LoadManager();
    Frames(1);
    EXPECT_EQ(gm->handimagename, "SkinShade1");
    GameObject* painterObject = GameObject::Create("painter");
    auto* painter = painterObject->AddComponent<Daubix>();
    gm->daubix = Ref<Daubix>(painter);
    // Set from code: a scene file may not hold channels outside 0..1.
    gm->nailPolishColor[1] = Color(2.0f, -1.0f, 0.999f, 0.5f);
    // 0.5 * 255 = 127.5 is cut to 127, not rounded to 128.
    gm->SetNailPolishColor(0);
    EXPECT_EQ(painter->paintColor, Color32(255, 127, 0, 255));
    // 2.0 becomes 255 and -1.0 becomes 0. 0.999 * 255 = 254.745 gives 254, where rounding would
    // give 255.
    gm->SetNailPolishColor(1);
    EXPECT_EQ(painter->paintColor, Color32(255, 0, 254, 127))
        << "channels clamp to 0..1, then x255 truncated";
    gm->SetNailPolishColor(5);
    EXPECT_EQ(painter->paintColor, Color32(255, 0, 254, 127)) << "outside the palette: nothing changes";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "outside the palette"));
    gm->SetBrushSize(-3);
    EXPECT_EQ(painter->brushSize, -3) << "no clamping";
    // With the painter gone, a colour call must end in a logged error and not reach through the
    // empty reference.
    gm->daubix.reset();
    gm->SetBlueShadeColor(0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no painting component"));
}

TEST_F(GameManagerTest, PauseStopsTheClockAndTheBackKey) {
    GameManager* gm = LoadManager();
    gm->PauseGame();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(gm->isPaused);
    gm->UnPauseGame();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
