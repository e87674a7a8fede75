// Trigger-overlap reports, which the washing tools rely on: enter on the first fixed step two
// colliders touch, stay on each later one (50 a second of game time), exit when they part, and
// nothing for objects that are not active.
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "test_probe.h"

using namespace zd;
using namespace zd::test;

namespace {

class TouchCounter : public Component {
    ZD_COMPONENT("TouchCounter")
  public:
    int enter = 0, stay = 0, exit = 0;
    std::string lastOther;
    static void Describe(TypeBuilder<TouchCounter>&) {}

  protected:
    void OnTriggerEnter(Collider* o) override { ++enter, lastOther = o->gameObject()->name; }
    void OnTriggerStay(Collider* o) override { ++stay, lastOther = o->gameObject()->name; }
    void OnTriggerExit(Collider* o) override { ++exit, lastOther = o->gameObject()->name; }
};

class TriggerOverlapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        tool = Make("tool", {0, 0, 0}, true);
        hand = Make("hand", {50, 0, 0}, false);
    }
    GameObject* Make(const char* name, Vector3 at, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->transform()->localPosition = at;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = {100, 100, 0};
        box->isTrigger = trigger;
        g->AddComponent<TouchCounter>();
        return g;
    }
    static TouchCounter& Of(GameObject* g) { return *g->GetComponent<TouchCounter>(); }
    GameObject* tool = nullptr;
    GameObject* hand = nullptr;
};

TEST_F(TriggerOverlapTest, OneSecondOfContactIsOneEnterAndFortyNineStaysOnBothSides) {
    RunFrames(60);  // one second at 60 frames: 50 fixed steps
    for (GameObject* g : {tool, hand}) {
        EXPECT_EQ(Of(g).enter, 1) << g->name;
        EXPECT_EQ(Of(g).stay, 49) << g->name;
        EXPECT_EQ(Of(g).exit, 0) << g->name;
    }
    EXPECT_EQ(Of(tool).lastOther, "hand");
}

TEST_F(TriggerOverlapTest, PartingReportsOneExitAndThenNothing) {
    RunFrames(3);
    tool->transform()->localPosition = {500, 0, 0};
    RunFrames(30);
    EXPECT_EQ(Of(tool).exit, 1);
    EXPECT_EQ(Of(hand).exit, 1);
    const int stays = Of(tool).stay;
    RunFrames(10);
    EXPECT_EQ(Of(tool).stay, stays);
}

TEST_F(TriggerOverlapTest, TwoPlainCollidersReportNothing) {
    tool->GetComponent<BoxCollider>()->isTrigger = false;
    RunFrames(10);
    EXPECT_EQ(Of(tool).enter + Of(tool).stay + Of(hand).enter + Of(hand).stay, 0);
}

TEST_F(TriggerOverlapTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    hand->SetActive(false);
    RunFrames(10);
    EXPECT_EQ(Of(tool).enter + Of(tool).stay, 0) << "an inactive object does not touch";
    hand->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(Of(tool).enter, 1);
    // Switching the tool's object off mid-contact: the other side hears it leave; the inactive side
    // hears nothing.
    tool->SetActive(false);
    RunFrames(2);
    EXPECT_EQ(Of(hand).exit, 1);
    EXPECT_EQ(Of(tool).exit, 0);
    tool->SetActive(true);
    hand->GetComponent<BoxCollider>()->SetEnabled(false);
    RunFrames(5);
    EXPECT_EQ(Of(tool).enter, 1) << "a disabled collider does not touch";
}

}  // namespace
