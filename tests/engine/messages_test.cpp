/*
 * Sends named methods through a chain of three objects and checks which Probes receive them and in
 * what order. Direct, upward and broadcast messages take effect inside the call, while Invoke and
 * InvokeRepeating wait for game time and so need RunFrames. SetUp builds root, mid and leaf,
 * labelled r, m and l, and each logged line starts with the label of its receiver. The tests
 * compare the shared Calls() log, or count lines in it where lifecycle calls are mixed in.
 */
#include <gtest/gtest.h>

#include "test_probe.h"

using namespace zd;
using namespace zd::test;

class MessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        root = GameObject::Create("root");
        mid = GameObject::Create("mid");
        leaf = GameObject::Create("leaf");
        mid->transform()->SetParent(root->transform());
        leaf->transform()->SetParent(mid->transform());
        for (auto [g, l] : {std::pair{root, "r"}, {mid, "m"}, {leaf, "l"}})
            g->AddComponent<Probe>()->label = l;
        // Adding the Probes has logged Awake and OnEnable; dropping those lines lets the tests
        // compare the whole log.
        Calls().clear();
    }
    GameObject *root, *mid, *leaf;
};

TEST_F(MessagesTest, SendReachesOnlyThatObject) {
    mid->SendMessage("Take", 7);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"m.Take(7)"}));
}

TEST_F(MessagesTest, UpwardsAndBroadcastFollowTheTree) {
    leaf->SendMessageUpwards("Ping");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"l.Ping", "m.Ping", "r.Ping"}));
    Calls().clear();
    root->BroadcastMessage("Ping");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Ping", "m.Ping", "l.Ping"}));
}

TEST_F(MessagesTest, InactiveObjectsReceiveNothing) {
    mid->SetActive(false);
    // Removes the OnDisable lines. The two lines expected below are one from each broadcast: leaf
    // is silent as well, because its parent is inactive.
    Calls().clear();
    root->BroadcastMessage("Ping");
    GameObject::BroadcastToAll("Ping");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Ping", "r.Ping"}));
}

TEST_F(MessagesTest, MissingReceiverAndBadArgumentAreLoggedNotFatal) {
    mid->SendMessage("NoSuchMethod");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "SendMessage NoSuchMethod has no receiver!"));
    root->BroadcastMessage("NoSuchMethod");  // a broadcast needs no receiver
    // Take expects a number, so the text is rejected before the method runs and nothing reaches
    // the log.
    mid->SendMessage("Take", std::string("seven"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot take the argument"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MessagesTest, DelayedCallsRunOnGameTimeEvenWhenInactive) {
    auto* p = mid->GetComponent<Probe>();
    p->Invoke("Tick", 0.5f);
    p->InvokeRepeating("Ping", 1.0f, 1.0f);
    mid->SetActive(false);
    // A frame is 1/60 s, so 29 frames reach 0.48 s, and the next one reaches 0.5 s.
    RunFrames(29);
    EXPECT_EQ(p->count, 0);
    RunFrames(1);
    EXPECT_EQ(p->count, 1) << "fires at 0.5 s while the object is inactive";
    Time::SetTimeScale(0);
    RunFrames(120);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "m.Ping"), 0) << "time scale 0 stops delayed calls";
    Time::SetTimeScale(1);
    // The 120 frames at scale 0 add nothing, so game time is (30 + 140) / 60 = 2.83 s.
    RunFrames(140);  // game time 2.83 s: repeats at 1 s and 2 s, 3 s not yet due
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "m.Ping"), 2);
    p->CancelInvoke("Ping");
    EXPECT_FALSE(p->IsInvoking("Ping"));
}

TEST_F(MessagesTest, DestroyStopsDelayedCallsAndUnknownMethodsAreRefused) {
    auto* p = leaf->GetComponent<Probe>();
    p->Invoke("Tick", 0.1f);
    p->Invoke("NotRegistered", 0.1f);
    // Checked before a frame runs: an unknown method is refused when Invoke is called, not when it
    // would be due.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NotRegistered"));
    Scene::Current().Destroy(leaf);
    // The leaf is gone after the first frame, well before Tick is due at about the sixth.
    RunFrames(30);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "l.Tick"), 0);
}

TEST_F(MessagesTest, MethodCallTargetsObjectOrComponent) {
    // A GameObject target passes the call on to its components, while a component target receives
    // it directly; empty braces mean no argument.
    MethodCall call{Ref<Object>(leaf), "Take", 3};
    call.Invoke();
    MethodCall direct{Ref<Object>(root->GetComponent<Probe>()), "Ping", {}};
    direct.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"l.Take(3)", "r.Ping"}));
}
