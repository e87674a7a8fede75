#include "tween/tween_animation.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "tween_fixture.h"

namespace zd {
namespace {

// A badge that grows from 0.5 to 2 (linear, after a quarter second) each time it is shown, and a
// button that punches another object's scale on request.
constexpr const char* kScene = R"({"objects": [
  {"name": "badge", "active": false, "scale": [0.5, 0.5, 0.5], "components": [
    {"type": "TweenAnimation", "fields": {"animationType": "Scale", "to": [2, 2, 2], "duration": 0.5,
     "delay": 0.25, "ease": "Linear"}}]},
  {"name": "icon", "id": 7},
  {"name": "button", "components": [
    {"type": "TweenAnimation", "fields": {"target": {"ref": 7}, "animationType": "Punch", "to": [0.3, 0.3, 0.3],
     "duration": 0.3, "autoPlay": false, "ease": "Sideways"}}]}
]})";

class TweenAnimationTest : public TweenFixture {
  protected:
    void SetUp() override {
        TweenFixture::SetUp();
        SceneLoadResult loaded = SceneLoader::LoadText(kScene, "tween_animation.json");
        ASSERT_TRUE(loaded.ok) << loaded.error;
        badge = loaded.roots.at(0);
        badge->SetActive(true);
    }
    void Call(const char* object, const char* method) {
        TypeRegistry::Get().Call(*GameObject::Find(object)->GetComponent<TweenAnimation>(), method);
    }
    float BadgeScale() const { return badge->transform()->localScale.x; }

    GameObject* badge = nullptr;
};

TEST_F(TweenAnimationTest, PlaysWhenShownAndRestartsFromTheSameStart) {
    Frames(14);
    EXPECT_EQ(BadgeScale(), 0.5f);  // in the delay
    Frames(16);
    EXPECT_FLOAT_EQ(BadgeScale(), 1.25f);

    Call("badge", "DORestart");
    EXPECT_EQ(BadgeScale(), 0.5f);
    Frames(45);
    EXPECT_EQ(BadgeScale(), 2.0f);

    // Shown again after it finished: it grows from 0.5 again, not from 2.
    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_EQ(BadgeScale(), 0.5f);
    Frames(45);
    EXPECT_EQ(BadgeScale(), 2.0f);
}

TEST_F(TweenAnimationTest, RewindHoldsTheStartUntilPlay) {
    Frames(30);
    Call("badge", "DORewind");
    EXPECT_EQ(BadgeScale(), 0.5f);
    Frames(60);
    EXPECT_EQ(BadgeScale(), 0.5f);
    Call("badge", "DOPlay");
    Frames(44);
    EXPECT_LT(BadgeScale(), 2.0f);
    Frames(1);
    EXPECT_EQ(BadgeScale(), 2.0f);
}

TEST_F(TweenAnimationTest, MovesItsTargetOnRequestAndLetsGoWhenDestroyed) {
    Transform* icon = GameObject::Find("icon")->transform();
    // "Sideways" is no curve: one error line, and the rest of the component still loads.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "TweenAnimation.ease: expected an ease name"));
    EXPECT_EQ(Log::Entries().size(), 1u);
    Frames(10);
    EXPECT_EQ(Tweens::Count(icon), 0);  // no autoPlay
    Call("button", "DOPlay");
    Frames(3);
    EXPECT_NE(icon->localScale, Vector3::one());
    Frames(15);
    EXPECT_EQ(icon->localScale, Vector3::one());

    Call("button", "DORestart");
    EXPECT_EQ(Tweens::Count(icon), 1);
    Scene::Current().Destroy(GameObject::Find("button")->GetComponent<TweenAnimation>());
    Frames(1);
    EXPECT_EQ(Tweens::Count(icon), 0);
}

}  // namespace
}  // namespace zd
