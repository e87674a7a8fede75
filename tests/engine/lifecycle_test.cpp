/*
 * Drives objects through creation, activation, reparenting and destruction, and checks which
 * lifecycle calls a Probe logs and in what order. Some calls come at once, such as Awake when a
 * component is added to an active object, while Start, Update and a plain Destroy need RunFrames
 * to advance the engine. The tests therefore depend on where the frames fall between the steps.
 * Calls() collects the lines, and SetUp resets the engine so that each test starts from an empty
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "test_probe.h"

using namespace zd;
using namespace zd::test;

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
};

TEST_F(LifecycleTest, OrderFromCreationToDestroy) {
    GameObject* g = GameObject::Create("a");
    auto* p = g->AddComponent<Probe>();
    (void)p;
    // Two frames give one Start and two Updates. Switching the object off and on afterwards
    // repeats OnDisable and OnEnable, but not Awake or Start.
    RunFrames(2);
    g->SetActive(false);
    g->SetActive(true);
    // The object still gets its Update in the coming frame; OnDisable and OnDestroy follow it.
    Scene::Current().Destroy(g);
    EXPECT_FALSE(g->IsDestroyed()) << "Destroy waits for the end of the frame";
    RunFrames(1);
    std::vector<std::string> want = {"p.Awake",     "p.OnEnable", "p.Start",  "p.Update",    "p.Update",
                                     "p.OnDisable", "p.OnEnable", "p.Update", "p.OnDisable", "p.OnDestroy"};
    EXPECT_EQ(Calls(), want);
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    // The link to the inactive parent must exist before AddComponent, since a Probe added to an
    // active object awakes immediately.
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>();
    EXPECT_TRUE(Calls().empty());
    RunFrames(1);
    EXPECT_TRUE(Calls().empty()) << "nothing runs under an inactive parent";
    parent->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
    auto r = SceneLoader::LoadText(R"({"objects":[{"name":"a","components":[
        {"type":"Probe","enabled":false}]}]})",
                                   "t.json");
    ASSERT_TRUE(r.ok) << r.error;
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake"}));
    // Awake has already run and is not repeated; enabling brings OnEnable, and the next frame
    // brings Start before Update.
    r.roots[0]->GetComponent<Probe>()->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, DestroyImmediateRunsAtOnceAndStaleRefsReadNone) {
    GameObject* g = GameObject::Create("a");
    Ref<Probe> ref(g->AddComponent<Probe>());
    // Both references are taken while the object is alive, so they show that existing references
    // turn empty without being reset by hand.
    Ref<GameObject> gref(g);
    Scene::Current().DestroyImmediate(g);
    EXPECT_EQ(Calls().back(), "p.OnDestroy");
    EXPECT_FALSE(ref);
    EXPECT_FALSE(gref);
    RunFrames(1);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* p = child->AddComponent<Probe>();
    // Awake was already logged under the default label "p"; the new label marks the lines that
    // follow.
    p->label = "c";
    Ref<GameObject> c(child);
    Scene::Current().Destroy(parent);
    RunFrames(1);
    EXPECT_FALSE(c);
    EXPECT_EQ(Calls().back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, SetParentUnderInactiveParentDisables) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    GameObject* g = GameObject::Create("g");
    g->AddComponent<Probe>();
    g->transform()->SetParent(hidden->transform());
    EXPECT_EQ(Calls().back(), "p.OnDisable");
    EXPECT_FALSE(g->activeInHierarchy());
}

TEST_F(LifecycleTest, RoutinesWaitOnGameTimeAndStopOnDeactivation) {
    GameObject* g = GameObject::Create("a");
    auto* p = g->AddComponent<Probe>();
    int steps = 0;
    // The counter is passed as a parameter, not captured: the lambda is a temporary that is gone
    // after this statement, and a coroutine resumed later would read captures from a dead object.
    // The reference stays valid because steps lives as long as the test.
    p->StartCoroutine([](int& s) -> Routine {
        for (;;) {
            ++s;
            co_await WaitForSeconds{0.5f};
        }
    }(steps));
    RunFrames(1);
    EXPECT_EQ(steps, 1);
    RunFrames(30);  // 0.5 s after it began waiting
    EXPECT_EQ(steps, 2);
    Time::SetTimeScale(0);
    RunFrames(60);
    EXPECT_EQ(steps, 2) << "time scale 0 holds waits";
    Time::SetTimeScale(1);
    // Time runs again before the object is switched off, so the 60 frames, enough for two more
    // steps, can be held back only by the deactivation.
    g->SetActive(false);
    RunFrames(60);
    EXPECT_EQ(steps, 2) << "deactivation stops routines";
}
