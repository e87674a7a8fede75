/*
 * Checks the grow-in of a popup, which starts when the object becomes active and scales it from
 * zero to one in half a second. A short text code picks the ease, and the tests compare the scale
 * at the halfway frame with the tween library's own curve. They also cover a code that is not
 * known and a popup that is hidden and shown again before it has finished. Frames run at 60 a
 * second, so the whole growth takes 30 of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "game/game_fixture.h"
#include "game/game_types.h"
#include "game/screens/popups_bounce_animaion.h"
#include "tween/tween.h"

namespace zd {
namespace {

class PopupsBounceTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGameTypes();
    }
    // An inactive popup with the grow-in set to `code`.
    GameObject* Popup(const std::string& code) {
        // The object is made inactive before the component is added, so the grow-in cannot start
        // until the code is set and the test activates it.
        GameObject* o = GameObject::Create("popup");
        o->SetActive(false);
        o->AddComponent<PopupsBounceAnimaion>()->Paramter = code;
        return o;
    }
};

TEST_F(PopupsBounceTest, EachCodeGrowsFromZeroToOneInHalfASecondWithItsEase) {
    // The rows pin two less obvious cases: "io" is linear and not an in-out curve, and an empty
    // code is linear too, without a warning.
    const struct {
        const char* code;
        Ease ease;
    } cases[] = {
        {"ibu", Ease::InBounce}, {"obu", Ease::OutBounce},  {"iobu", Ease::InOutBounce},
        {"l", Ease::Linear},     {"io", Ease::Linear},      {"oc", Ease::OutCubic},
        {"ic", Ease::InCubic},   {"ioc", Ease::InOutCubic}, {"ibk", Ease::InBack},
        {"obk", Ease::OutBack},  {"iobk", Ease::InOutBack}, {"", Ease::Linear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("code '") + c.code + "'");
        GameObject* popup = Popup(c.code);
        popup->SetActive(true);
        EXPECT_EQ(popup->transform()->localScale, (Vector3{0, 0, 0}));
        // 15 frames are 0.25 s, half of the growth, so the scale must equal the curve at 0.5.
        Frames(15);
        EXPECT_FLOAT_EQ(popup->transform()->localScale.x, Evaluate(c.ease, 0.5f));
        Frames(15);
        EXPECT_EQ(popup->transform()->localScale, Vector3::one());
        EXPECT_EQ(Tweens::Count(popup->transform()), 0);
    }
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(PopupsBounceTest, AnUnknownCodeLeavesTheObjectInvisible) {
    GameObject* popup = Popup("xyz");
    popup->SetActive(true);
    // Twice the normal duration, so a grow-in that was merely late would show.
    Frames(60);
    EXPECT_EQ(popup->transform()->localScale, (Vector3{0, 0, 0}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "'xyz' on 'popup' is not a grow-in code"));
}

TEST_F(PopupsBounceTest, EnablingAgainMidGrowRestartsFromZero) {
    GameObject* popup = Popup("obk");
    popup->SetActive(true);
    Frames(20);
    ASSERT_GT(popup->transform()->localScale.x, 0.5f);
    popup->SetActive(false);
    Frames(5);  // hidden: the old grow-in would carry on
    popup->SetActive(true);
    EXPECT_EQ(popup->transform()->localScale, (Vector3{0, 0, 0}));
    // One tween means the old one was replaced; a leftover would fight the new one over the same
    // scale.
    EXPECT_EQ(Tweens::Count(popup->transform()), 1);
    Frames(15);
    EXPECT_FLOAT_EQ(popup->transform()->localScale.x, Evaluate(Ease::OutBack, 0.5f));
    Frames(15);
    EXPECT_EQ(popup->transform()->localScale, Vector3::one());
}

}  // namespace
}  // namespace zd
