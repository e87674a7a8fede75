// What the scene keeps between frames to answer its per-frame questions quickly (whether an object
// is active in the hierarchy, which components are of a class, which ones a find returns) must
// follow every change at once: a stale answer would update a hidden object or miss a new one.
#include <gtest/gtest.h>

#include "engine/physics.h"
#include "engine/scene.h"
#include "test_probe.h"

using namespace zd;
using namespace zd::test;

namespace {

class Toucher {
  public:
    virtual ~Toucher() = default;
    virtual int Touch() = 0;
};

// A component that is also a second, unrelated interface, and a subclass with no name of its own.
class Marker : public Component, public Toucher {
    ZD_COMPONENT("Marker")
  public:
    int Touch() override { return 1; }
    static void Describe(TypeBuilder<Marker>&) {}
};
class SubMarker : public Marker {
  public:
    int Touch() override { return 2; }
};

// Deactivates another object from its Update.
class Switcher : public Component {
    ZD_COMPONENT("Switcher")
  public:
    GameObject* target = nullptr;
    bool activate = false;
    static void Describe(TypeBuilder<Switcher>&) {}

  protected:
    void Update() override {
        if (target) target->SetActive(activate);
    }
};

// Steps each recorded; which ones a class has decides which ones the scene calls.
class LateOnly : public Component {
    ZD_COMPONENT("LateOnly")
  public:
    static void Describe(TypeBuilder<LateOnly>&) {}

  protected:
    void Start() override { Calls().push_back("late.Start"); }
    void LateUpdate() override { Calls().push_back("late.LateUpdate"); }
};
class FixedBase : public Component {
  protected:
    void FixedUpdate() override { Calls().push_back(std::string(GetTypeName()) + ".FixedUpdate"); }
};
class FixedLeaf : public FixedBase {
    ZD_COMPONENT("FixedLeaf")
  public:
    static void Describe(TypeBuilder<FixedLeaf>&) {}
};
class UpdatingSubMarker : public Marker {
  protected:
    void Update() override { Calls().push_back("sub.Update"); }
};
// Adds a probe to its own object on its first Update.
class Spawner : public Component {
    ZD_COMPONENT("Spawner")
  public:
    static void Describe(TypeBuilder<Spawner>&) {}

  protected:
    void Update() override {
        Calls().push_back("spawner.Update");
        if (!GetComponent<Probe>()) gameObject()->AddComponent<Probe>();
    }
};

// Shows its targets from its Start.
class Revealer : public Component {
    ZD_COMPONENT("Revealer")
  public:
    std::vector<GameObject*> targets;
    static void Describe(TypeBuilder<Revealer>&) {}

  protected:
    void Start() override {
        Calls().push_back("revealer.Start");
        for (GameObject* t : targets) t->SetActive(true);
    }
};

class SceneLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetEngine();
        TypeRegistry::Get().Add<Marker>();
        TypeRegistry::Get().Add<Switcher>();
        TypeRegistry::Get().Add<LateOnly>();
        TypeRegistry::Get().Add<FixedLeaf>();
        TypeRegistry::Get().Add<Spawner>();
        TypeRegistry::Get().Add<Revealer>();
    }
    static GameObject* Child(const char* name, GameObject* parent) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform());
        return g;
    }
    static std::string Names(const std::vector<Marker*>& found) {
        std::string s;
        for (Marker* m : found) s += m->gameObject()->name;
        return s;
    }
};

TEST_F(SceneLookupTest, ActiveInHierarchyFollowsFlagsReparentingAndDestroy) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = Child("b", a);
    GameObject* c = Child("c", b);
    GameObject* other = GameObject::Create("other");
    auto states = [&] {
        std::string s;
        for (GameObject* o : {a, b, c}) s += o->activeInHierarchy() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(states(), "111");
    a->SetActive(false);
    EXPECT_EQ(states(), "000");
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(states(), "100") << "c stays hidden under b";
    c->transform()->SetParent(other->transform());
    EXPECT_EQ(states(), "101") << "moved out from under b";
    other->SetActive(false);
    EXPECT_EQ(states(), "100");
    c->transform()->SetParent(a->transform());
    EXPECT_EQ(states(), "101");
    c->transform()->SetParent(b->transform());
    EXPECT_EQ(states(), "100");
    b->SetActive(true);
    EXPECT_EQ(states(), "111");
    c->transform()->SetParent(c->transform());  // refused: stays as it was
    EXPECT_EQ(states(), "111");

    // A copy of a tree with a hidden branch keeps it hidden; a destroyed child leaves its parent.
    b->SetActive(false);
    GameObject* copy = Scene::Current().Instantiate(a);
    ASSERT_NE(copy, nullptr);
    Transform* cb = copy->transform()->Find("b");
    Transform* cc = copy->transform()->Find("b/c");
    ASSERT_TRUE(cb && cc);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(cb->gameObject()->activeInHierarchy());
    EXPECT_FALSE(cc->gameObject()->activeInHierarchy());
    cb->gameObject()->SetActive(true);
    EXPECT_TRUE(cc->gameObject()->activeInHierarchy());
    Scene::Current().DestroyImmediate(b);
    EXPECT_TRUE(c->IsDestroyed());
    EXPECT_EQ(GameObject::Find("a/b"), nullptr);
}

TEST_F(SceneLookupTest, AnObjectHiddenOrShownMidFrameIsUpdatedAccordinglyThatFrame) {
    GameObject* first = GameObject::Create("first");
    auto* sw = first->AddComponent<Switcher>();
    GameObject* parent = GameObject::Create("parent");
    GameObject* later = Child("later", parent);
    later->AddComponent<Probe>()->label = "later";
    RunFrames(1);
    Calls().clear();

    // The switcher runs first: it hides the later probe's parent before the probe's turn.
    sw->target = parent;
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"later.OnDisable"}));
    Calls().clear();
    sw->activate = true;
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"later.OnEnable", "later.Update"}));
}

TEST_F(SceneLookupTest, ComponentLookupsByClassFindLaterAdditionsSubclassesAndInterfaces) {
    GameObject* g = GameObject::Create("g");
    EXPECT_EQ(g->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(g->GetComponent<Toucher>(), nullptr);
    auto* m = g->AddComponent<Marker>();
    EXPECT_EQ(g->GetComponent<Marker>(), m) << "added after a lookup that found none";
    ASSERT_NE(g->GetComponent<Toucher>(), nullptr);
    EXPECT_EQ(g->GetComponent<Toucher>(), static_cast<Toucher*>(m))
        << "the interface part, not the component";
    EXPECT_EQ(g->GetComponent<SubMarker>(), nullptr) << "a Marker is not a SubMarker";

    GameObject* h = GameObject::Create("h");
    auto* sub = h->AddComponent<SubMarker>();
    EXPECT_EQ(h->GetComponent<Marker>(), sub);
    EXPECT_EQ(h->GetComponent<SubMarker>(), sub);
    EXPECT_EQ(h->GetComponent<Toucher>()->Touch(), 2);
    EXPECT_EQ(g->GetComponent<SubMarker>(), nullptr) << "what one class is does not leak to another";
    EXPECT_EQ(h->GetComponent<Switcher>(), nullptr);
    EXPECT_EQ(h->GetComponents<Component>().size(), 2u);
}

TEST_F(SceneLookupTest, FindsFollowCreationOrderAndEveryChangeSinceTheLastFind) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Marker>();
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "b");

    // Added to an older object after the first find: found in that object's place.
    Marker* am = a->AddComponent<Marker>();
    GameObject* c = GameObject::Create("c");
    c->AddComponent<SubMarker>();
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "abc");
    EXPECT_EQ(Scene::Current().FindObjectOfType<Marker>(), am);

    // Two on one object keep their order on it.
    Marker* a2 = a->AddComponent<SubMarker>();
    auto all = Scene::Current().FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], am);
    EXPECT_EQ(all[1], a2);

    // Hidden, template and destroyed ones are not found, at once and after the frame ends.
    a->SetActive(false);
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "bc");
    a->SetActive(true);
    EXPECT_EQ(Scene::Current().FindObjectsOfType<Marker>().size(), 4u);
    Scene::Current().DestroyImmediate(am);
    EXPECT_EQ(Scene::Current().FindObjectsOfType<Marker>().size(), 3u);
    EXPECT_EQ(Scene::Current().FindObjectOfType<Marker>(), a2);
    Scene::Current().MarkTemplate(c, true);
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "ab");
    Scene::Current().Destroy(b);
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "ab")
        << "Destroy waits for the frame's end";
    RunFrames(1);
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "a");
    EXPECT_EQ(Scene::Current().FindObjectOfType<Marker>(), a2);
    Scene::Current().MarkTemplate(c, false);
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "ac");

    // A copy is found after its original; a reset scene finds nothing.
    Scene::Current().Instantiate(a);
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "aca(Clone)");
    Engine::Get().Reset();
    EXPECT_TRUE(Scene::Current().FindObjectsOfType<Marker>().empty());
    GameObject::Create("d")->AddComponent<Marker>();
    EXPECT_EQ(Names(Scene::Current().FindObjectsOfType<Marker>()), "d");
}

TEST_F(SceneLookupTest, RaysReachCollidersAddedEnabledOrShownSinceTheLastCast) {
    const Ray ray{{0, 0, -10}, {0, 0, 1}};
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    GameObject* g = GameObject::Create("box");
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {10, 10, 0};
    EXPECT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, box);
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    box->SetEnabled(true);
    g->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
    g->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray, hit));
    Scene::Current().DestroyImmediate(box);
    EXPECT_FALSE(Physics::Raycast(ray, hit));
}

}  // namespace

TEST_F(SceneLookupTest, EachFrameStepReachesEveryClassWithItsOwnOrAnInheritedOne) {
    GameObject* g = GameObject::Create("g");
    g->AddComponent<LateOnly>();
    g->AddComponent<FixedLeaf>();
    g->AddComponent<UpdatingSubMarker>();  // a Marker, which has no Update of its own
    g->AddComponent<Spawner>();
    RunFrames(1, 1.0f / 50);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late.Start", "sub.Update", "spawner.Update", "p.Awake",
                                                 "p.OnEnable", "late.LateUpdate"}))
        << "a fixed step before anything started calls nothing; one added in Update waits a frame";
    Calls().clear();
    RunFrames(1, 1.0f / 50);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FixedLeaf.FixedUpdate", "p.Start", "sub.Update",
                                                 "spawner.Update", "p.Update", "late.LateUpdate"}));
    Calls().clear();
    g->GetComponent<Spawner>()->SetEnabled(false);
    Scene::Current().DestroyImmediate(g->GetComponent<LateOnly>());
    RunFrames(2, 1.0f / 50);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"FixedLeaf.FixedUpdate", "sub.Update", "p.Update",
                                                 "FixedLeaf.FixedUpdate", "sub.Update", "p.Update"}));
}

TEST_F(SceneLookupTest, StartsRunInCreationOrderWhenComponentsBecomeAbleToStart) {
    auto probe = [](const char* name, const char* label) {
        GameObject* g = GameObject::Create(name);
        g->AddComponent<Probe>()->label = label;
        return g;
    };
    GameObject* early = probe("early", "e");
    auto* revealer = GameObject::Create("reveal")->AddComponent<Revealer>();
    GameObject* late = probe("late", "l");
    GameObject* off = probe("off", "o");
    GameObject* tmpl = probe("tmpl", "t");
    revealer->SetEnabled(false);
    early->SetActive(false);
    late->SetActive(false);
    off->GetComponent<Probe>()->SetEnabled(false);
    Scene::Current().MarkTemplate(tmpl, true);
    RunFrames(1);
    Calls().clear();

    // Shown by a Start in the same pass: the later one starts at once, the earlier one next frame.
    revealer->targets = {late, early};
    revealer->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"revealer.Start", "l.OnEnable", "e.OnEnable", "l.Start", "l.Update"}))
        << "the pass had gone past e when it was shown: it neither starts nor updates this frame";
    Calls().clear();
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"e.Start", "e.Update", "l.Update"}));
    Calls().clear();

    // Enabled, no longer a template, shown: all three start in creation order in one pass.
    late->SetActive(false);
    Scene::Current().MarkTemplate(tmpl, false);
    off->GetComponent<Probe>()->SetEnabled(true);
    GameObject* hidden = probe("hidden", "h");
    hidden->SetActive(false);
    hidden->SetActive(true);
    Calls().clear();
    RunFrames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"o.Start", "t.Start", "h.Start", "e.Update", "o.Update",
                                                 "t.Update", "h.Update"}));

    // One destroyed while waiting to start never starts (and leaves nothing behind).
    GameObject* gone = probe("gone", "g");
    gone->SetActive(false);
    gone->SetActive(true);
    Scene::Current().DestroyImmediate(gone);
    Calls().clear();
    RunFrames(2);
    for (const std::string& call : Calls()) EXPECT_NE(call.front(), 'g') << call;
}
