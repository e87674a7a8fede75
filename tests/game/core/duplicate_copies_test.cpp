// Single-instance services with copies in the scene: the first copy is kept, later copies remove
// themselves, and only the instance's own removal ends the service.
#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_fixture.h"

using namespace zd;
using zd::test::GameTest;

// Covers two behaviours: the manager and the navigation controller remove later copies of
// themselves, while PendingUnlock copies may coexist and only the stored one counts.
class DuplicateCopiesTest : public GameTest {};

TEST_F(DuplicateCopiesTest, TwoCopiesAtLoadKeepTheFirst) {
    const struct {
        const char* type;
        const char* tag;
    } cases[] = {{"GameManager", "GameManager"}, {"GameNavigationController", "GameNavigationController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        // The tag and component text is shared by both objects, so they differ in name alone and
        // load order decides which one stays.
        const std::string copy =
            std::string(R"("tag":")") + c.tag + R"(","components":[{"type":")" + c.type + "\"}]";
        auto r = Load(R"({"objects":[{"name":"first",)" + copy + R"(},{"name":"second",)" + copy + "}]}");
        ASSERT_EQ(r.roots.size(), 2u);
        // Ref turns false once its object is destroyed, whereas the raw root pointers would
        // dangle. They are taken before the frame in which the later copy goes.
        Ref<GameObject> first(r.roots[0]), second(r.roots[1]);
        Frames(1);
        EXPECT_TRUE(first) << "the first copy stays";
        EXPECT_FALSE(second) << "the later copy removes itself";
    }
    EXPECT_NE(GameNavigationController::Instance(), nullptr);
}

// The later manager's removal must not count as the game quitting; if it did, Instance would
// return null from then on. It has to return the first manager instead.
TEST_F(DuplicateCopiesTest, TwoGameManagersAtLoadLeaveTheGameRunning) {
    auto r = Load(R"({"objects":[{"name":"a","tag":"GameManager","components":[{"type":"GameManager"}]},
                                 {"name":"b","tag":"GameManager","components":[{"type":"GameManager"}]}]})");
    Frames(1);
    EXPECT_FALSE(GameManager::applicationIsQuitting());
    EXPECT_EQ(GameManager::Instance(), r.roots[0]->GetComponent<GameManager>());
}

TEST_F(DuplicateCopiesTest, OnlyTheStoredInstancesRemovalEndsASingleton) {
    auto r = Load(R"({"objects":[{"name":"a","components":[{"type":"PendingUnlock"}]},
                                 {"name":"b","components":[{"type":"PendingUnlock"}]}]})");
    PendingUnlock* stored = PendingUnlock::Instance();
    ASSERT_NE(stored, nullptr);
    // Instance may settle on either copy, so the spare is worked out from what it returned rather
    // than from load order.
    GameObject* spare = r.roots[0]->GetComponent<PendingUnlock>() == stored ? r.roots[1] : r.roots[0];
    GameObject* holder = stored->gameObject();

    Scene::Current().Destroy(spare);
    Frames(1);
    EXPECT_FALSE(PendingUnlock::applicationIsQuitting()) << "a spare copy going away ends nothing";
    EXPECT_EQ(PendingUnlock::Instance(), stored);

    // Removing the stored instance marks the singleton as quitting, after which Instance returns
    // null instead of creating a replacement.
    Scene::Current().Destroy(holder);
    Frames(1);
    EXPECT_TRUE(PendingUnlock::applicationIsQuitting());
    EXPECT_EQ(PendingUnlock::Instance(), nullptr);
}
