/*
 * Loads small scene texts and checks how the loader treats errors of different weight. Broken
 * syntax or a top level that is not an object fails the whole load, with the position in r.error.
 * A bad component, field or reference inside a valid scene goes to the log as an error, and the
 * rest is built. Missing resources give null and a warning.
 */
#include "engine/scene_loader.h"

#include <gtest/gtest.h>

#include "test_probe.h"

using namespace zd;
using namespace zd::test;

class SceneLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
};

TEST_F(SceneLoaderTest, SyntaxErrorNamesFileLineAndColumn) {
    auto r = SceneLoader::LoadText("{\n  \"objects\": [\n    {\"name\": \"a\",,}\n  ]\n}\n", "broken.json");
    EXPECT_FALSE(r.ok);
    // rfind with start 0 can match only at the beginning, so the message must start with the
    // position.
    EXPECT_EQ(r.error.rfind("broken.json:3:18: ", 0), 0u) << r.error;
    EXPECT_TRUE(Scene::Current().Objects().empty()) << "a broken file loads nothing";
}

TEST_F(SceneLoaderTest, NotASceneIsRefusedWhole) {
    // Valid JSON, but a list where the loader needs an object.
    auto r = SceneLoader::LoadText("[1, 2]", "list.json");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("list.json:1:1"), std::string::npos);
}

TEST_F(SceneLoaderTest, BadPartsAreLoggedAndTheRestLoads) {
    // Object a has four faults: an unknown type, a text for a number, an unknown field and a
    // reference to an id that does not exist. Object b comes after them to show that loading goes
    // on.
    auto r = SceneLoader::LoadText(R"({"objects":[
      {"name":"a","tag":"T","layer":3,"position":[1,2,3],"components":[
         {"type":"NoSuchType"},
         {"type":"Probe","fields":{"label":"x","count":"three","nope":1,"peer":{"ref":99}}}]},
      {"name":"b","active":false}
    ]})",
                                   "scene.json");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.roots.size(), 2u);
    GameObject* a = r.roots[0];
    EXPECT_EQ(a->tag, "T");
    EXPECT_EQ(a->layer, 3);
    EXPECT_EQ(a->transform()->localPosition, Vector3(1, 2, 3));
    auto* p = a->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->label, "x");
    EXPECT_EQ(p->count, 0) << "a field of the wrong type keeps its default";
    EXPECT_FALSE(r.roots[1]->activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "unknown component type 'NoSuchType'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "count: expected a whole number, found \"three\""));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "unknown field 'nope'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "peer: expected a reference to an id of this file"));
}

TEST_F(SceneLoaderTest, MissingTemplateAndPictureAreNoneWithAWarning) {
    EXPECT_EQ(Resources::LoadTemplate("no/such/template"), nullptr);
    EXPECT_EQ(Resources::LoadTexture("no/such/picture"), nullptr);
    EXPECT_EQ(Resources::LoadTexture("../../etc/passwd"), nullptr)
        << "paths stay inside the resource folders";
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Resource not found: template 'no/such/template'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Resource not found: picture 'no/such/picture'"));
}
