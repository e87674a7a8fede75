/*
 * Clicks a real UIButton and works out from the object's scale alone which of three animations the
 * click started, then checks their length, size, random choice and return to the rest scale. The
 * fixture puts the button and the animation on one object and runs a frame, since clicks have no
 * effect until the listener is in place. The random generator is seeded where the choice matters,
 * so the same clicks give the same animations on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/game_fixture.h"
#include "game/game_types.h"
#include "game/screens/bounce_play_anim.h"
#include "tween/tween.h"
#include "ui/ui_button.h"
#include "ui/ui_types.h"

namespace zd {
namespace {

class BouncePlayTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameTypes();
        GameObject* o = GameObject::Create("playButton");
        button = o->AddComponent<UIButton>();
        anim = o->AddComponent<BouncePlayAnim>();
        t = o->transform();
        Frames(1);  // start: the listener is added
    }

    // Which animation a click started, told by how it moves: the grow-back jumps to 1.2 at once, the
    // shake leaves z alone, the punch moves every axis alike.
    std::string ClickAndTell() {
        button->OnClick();
        const Vector3 atClick = t->localScale;
        EXPECT_TRUE(atClick == Vector3::one() || atClick == Vector3::one() * 1.2f)
            << "a click must start from the rest pose";
        // Only the grow-back can be told at the click itself. The other two are still at rest then
        // and need a frame to show how they move.
        if (atClick != Vector3::one()) return "grow";
        Frames(1);
        return t->localScale.z == 1.0f ? "shake" : "punch";
    }

    UIButton* button = nullptr;
    BouncePlayAnim* anim = nullptr;
    Transform* t = nullptr;
};

TEST_F(BouncePlayTest, EachAnimationHasItsLengthAndSizeAndEndsAtRest) {
    Random::InitState(3);
    const std::map<std::string, int> frames{{"punch", 18}, {"shake", 12}, {"grow", 18}};
    std::map<std::string, int> seen;
    for (int click = 0; click < 30; ++click) {
        const std::string kind = ClickAndTell();
        SCOPED_TRACE(kind);
        ++seen[kind];
        // ClickAndTell has already played one frame of a punch or shake, but none of a grow-back.
        int ran = kind == "grow" ? 0 : 1;
        float widest = 0;
        // The limit of 100 ends the loop if a tween never finishes, and the frame count below then
        // fails.
        while (Tweens::Count(t) > 0 && ran < 100) {
            widest = std::max(widest, std::hypot(t->localScale.x - 1, t->localScale.y - 1));
            Frames(1);
            ++ran;
        }
        EXPECT_EQ(ran, frames.at(kind));
        EXPECT_EQ(t->localScale, Vector3::one());
        // Punch and grow-back reach 0.2 on each axis, the shake 0.3 in any direction.
        EXPECT_LE(widest, (kind == "shake" ? 0.3f : std::hypot(0.2f, 0.2f)) + 1e-5f);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BouncePlayTest, RapidClicksPickEvenlyAndAlwaysRestartFromRest) {
    Random::InitState(11);
    std::map<std::string, int> seen;
    for (int click = 0; click < 300; ++click) {
        ++seen[ClickAndTell()];
        // Even the shortest animation lasts 12 frames and at most three have run by now, so each
        // new click has to reset a scale that is still moving.
        Frames(2);  // the next click lands mid-animation
    }
    // An even choice gives 100 of each in 300 clicks; the margin of 30 allows for chance.
    for (const char* kind : {"punch", "shake", "grow"}) EXPECT_NEAR(seen[kind], 100, 30) << kind;
    // Longer than the longest animation, 18 frames, so the last click's tween has ended.
    Frames(30);
    EXPECT_EQ(t->localScale, Vector3::one());
}

TEST_F(BouncePlayTest, WithoutAButtonItSaysSoAndItsListenerDiesWithIt) {
    GameObject* plain = GameObject::Create("plain");
    auto* lone = plain->AddComponent<BouncePlayAnim>();
    Frames(1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "BouncePlayAnim: 'plain' has no UIButton"));
    TypeRegistry::Get().Call(*lone, "bouncePlusSoundPlay");  // still callable by name
    // The missing button costs only the click listener; the animation still runs on the object's
    // own transform.
    EXPECT_EQ(Tweens::Count(plain->transform()), 1);

    Scene::Current().Destroy(anim);
    // Lets the destruction take effect before the click, which must then find no listener that
    // starts a tween.
    Frames(1);
    button->OnClick();
    EXPECT_EQ(Tweens::Count(t), 0);
}

}  // namespace
}  // namespace zd
