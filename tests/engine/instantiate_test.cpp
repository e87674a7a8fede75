/*
 * Loads template objects from scene text, copies them with Scene::Instantiate, and checks the
 * fields, references and lifecycle of the copies. The Probe components write the calls they
 * receive to the shared Calls() log, which the tests compare line by line and clear between steps.
 * SetUp resets the engine before each test, because the current scene and the log are global
 * state.
 */
#include <gtest/gtest.h>

#include "engine/scene_loader.h"
#include "test_probe.h"

using namespace zd;
using namespace zd::test;

class InstantiateTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
};

TEST_F(InstantiateTest, CopiesFieldsAndRemapsInnerReferences) {
    // Ids 10 to 21 lie inside the template, 1 and 2 outside it. References to 20 and 21 must point
    // into the copy, while the child's reference to 2 must still name the outside Probe.
    auto r = SceneLoader::LoadText(R"({"objects":[
      {"id":1,"name":"outside","components":[{"id":2,"type":"Probe","fields":{"label":"o"}}]},
      {"id":10,"name":"panel","template":true,"components":[
          {"id":11,"type":"Probe","fields":{"label":"root","other":{"ref":20},"peer":{"ref":21},
           "handlers":[{"target":{"ref":20},"method":"Take","arg":5}]}}],
       "children":[{"id":20,"name":"child","position":[3,4,0],
          "components":[{"id":21,"type":"Probe","fields":{"label":"kid","peer":{"ref":2}}}]}]}
    ]})",
                                   "t.json");
    ASSERT_TRUE(r.ok) << r.error;
    GameObject* tmpl = r.roots[1];
    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"o.Awake", "o.OnEnable"})) << "templates get no lifecycle";
    Calls().clear();

    GameObject* copy = Scene::Current().Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_EQ(copy->name, "panel(Clone)");
    auto* rootProbe = copy->GetComponent<Probe>();
    Transform* child = copy->transform()->GetChild(0);
    auto* kidProbe = child->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(rootProbe->label, "root");
    EXPECT_EQ(child->localPosition, Vector3(3, 4, 0));
    EXPECT_EQ(rootProbe->other.get(), child->gameObject()) << "inner reference remapped to the copy";
    EXPECT_EQ(rootProbe->peer.get(), kidProbe);
    EXPECT_EQ(kidProbe->peer.get(), r.roots[0]->GetComponent<Probe>()) << "outer reference kept";
    EXPECT_EQ(rootProbe->handlers[0].target.get(), child->gameObject());
    // Fields are filled in before Awake, or these lines would not carry the copied labels. The
    // parent finishes OnEnable before its child awakes.
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"}));
    Calls().clear();
    // The target is a GameObject, so the call has to reach the Probe on it, with the copied
    // argument 5.
    rootProbe->handlers[0].Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"kid.Take(5)"}));

    GameObject* second = Scene::Current().Instantiate(tmpl);
    EXPECT_NE(second->GetComponent<Probe>()->other.get(), child->gameObject()) << "each copy gets its own";
}

TEST_F(InstantiateTest, TemplatesAreNotFound) {
    auto r = SceneLoader::LoadText(R"({"objects":[{"name":"t","tag":"X","template":true,
        "components":[{"type":"Probe"}]}]})",
                                   "t.json");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(GameObject::FindWithTag("X"), nullptr);
    EXPECT_EQ(Scene::Current().FindObjectOfType<Probe>(), nullptr);
    // A live Probe would log Start and Update in this frame, so an empty log shows that templates
    // are skipped.
    RunFrames(1);
    EXPECT_TRUE(Calls().empty());
}
