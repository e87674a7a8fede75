// Widget tweens: game time, exact ends, styles, direction, reset, delays and finish handlers.
#include "engine/time.h"
#include "engine/type_registry.h"
#include "ui/tween_alpha.h"
#include "ui/tween_color.h"
#include "ui/tween_position.h"
#include "ui/tween_scale.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

int gFinishedCalls = 0;

class FinishProbe : public Component {
    ZD_COMPONENT("FinishProbe")
  public:
    static void Describe(TypeBuilder<FinishProbe>& t) { t.Method("Done", &FinishProbe::Done); }
    void Done() {
        ++gFinishedCalls;
        EXPECT_NE(UITweener::current, nullptr);
    }
};

class TweenTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        TypeRegistry::Get().Add<FinishProbe>();
        gFinishedCalls = 0;
    }
    TweenPosition* Mover(float duration, Vector3 to) {
        auto* t = Make("mover")->AddComponent<TweenPosition>();
        t->from = {};
        t->to = to;
        t->duration = duration;
        return t;
    }
    static float X(const Component* c) { return c->transform()->localPosition.x; }
};

TEST_F(TweenTest, ATimeScaleOfZeroHoldsItAndTheEndIsLandedExactly) {
    // 0.3 s in frames of 0.1 s: the float sum falls just short of 0.3, and the end must still land.
    TweenPosition* t = Mover(0.3f, {0.7f, 123.456f, -1.1f});
    t->ease = Ease::OutBack;
    Time::SetTimeScale(0);
    Frames(20, 0.1f);
    EXPECT_EQ(t->transform()->localPosition, Vector3{});
    EXPECT_TRUE(t->enabled());
    Time::SetTimeScale(1);
    Frames(2, 0.1f);
    EXPECT_TRUE(t->enabled());
    Frame({}, 0.1f);
    EXPECT_FALSE(t->enabled());
    EXPECT_EQ(t->transform()->localPosition, (Vector3{0.7f, 123.456f, -1.1f}));
}

TEST_F(TweenTest, StylesDirectionsAndReset) {
    struct Case {
        UITweener::Style style;
        int frames;  // of 0.25 s, for a 1 s tween from 0 to 100
        float x;
        bool running;
    };
    const Case cases[] = {
        {UITweener::Style::Once, 2, 50, true},     {UITweener::Style::Once, 6, 100, false},
        {UITweener::Style::Loop, 5, 25, true},     {UITweener::Style::PingPong, 5, 75, true},
        {UITweener::Style::PingPong, 9, 25, true},
    };
    for (const Case& c : cases) {
        TweenPosition* t = Mover(1, {100, 0, 0});
        t->style = c.style;
        Frames(c.frames, 0.25f);
        EXPECT_NEAR(X(t), c.x, 1e-3) << static_cast<int>(c.style) << " x" << c.frames;
        EXPECT_EQ(t->enabled(), c.running) << static_cast<int>(c.style) << " x" << c.frames;
        Scene::Current().DestroyImmediate(t->gameObject());
    }

    // Reverse from the middle goes back the way it came; ResetToBeginning shows the start at once.
    TweenPosition* t = Mover(1, {100, 0, 0});
    Frames(3, 0.25f);
    t->PlayReverse();
    Frame({}, 0.25f);
    EXPECT_NEAR(X(t), 50, 1e-3);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FALSE(t->enabled());
    t->PlayForward();
    t->ResetToBeginning();
    EXPECT_FLOAT_EQ(X(t), 0);
    Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(X(t), 100);
    // Played forward again once finished, it finishes at once without moving.
    t->transform()->localPosition = {42, 0, 0};
    t->PlayForward();
    Frame({}, 0.25f);
    EXPECT_FLOAT_EQ(X(t), 100);
    EXPECT_FALSE(t->enabled());
}

TEST_F(TweenTest, TheDelayWaitsAndItsLeftoverMovesTheSameFrame) {
    TweenPosition* t = Mover(1, {100, 0, 0});
    t->delay = 0.5f;
    t->transform()->localPosition = {-7, 0, 0};
    Frames(2, 0.2f);
    EXPECT_FLOAT_EQ(X(t), -7);  // untouched during the delay
    Frame({}, 0.2f);            // 0.1 s past the delay
    EXPECT_NEAR(X(t), 10, 1e-3);
    // A reset starts the delay again; replaying without one does not.
    t->ResetToBeginning();
    Frame({}, 0.4f);
    EXPECT_FLOAT_EQ(X(t), 0);
}

TEST_F(TweenTest, FinishRunsSceneHandlersThenListenersOnce) {
    TweenScale* t = TweenScale::Begin(Make("pop"), 0.5f, {2, 2, 2});
    auto* probe = Make("probe")->AddComponent<FinishProbe>();
    t->onFinished.push_back({Ref<Object>(probe), "Done", {}});
    std::string order;
    t->AddOnFinished([&] { order += gFinishedCalls == 1 ? "after" : "before"; });
    Frames(40);
    EXPECT_EQ(gFinishedCalls, 1);
    EXPECT_EQ(order, "after");
    EXPECT_EQ(t->transform()->localScale, (Vector3{2, 2, 2}));
    EXPECT_EQ(UITweener::current, nullptr);
    // A zero duration jumps to the end.
    TweenScale* now = TweenScale::Begin(Make("now"), 0, {3, 3, 3});
    EXPECT_EQ(now->transform()->localScale, (Vector3{3, 3, 3}));
    EXPECT_FALSE(now->enabled());
    EXPECT_EQ(TweenScale::Begin(nullptr, 1, {}), nullptr);
}

TEST_F(TweenTest, TweenAlphaFadesAPanelElseAWidget) {
    GameObject* studio = Make("studio");
    auto* panel = studio->AddComponent<UIPanel>();
    auto* widget = studio->AddComponent<UITexture>();
    panel->alpha = 0;
    TweenAlpha* fade = TweenAlpha::Begin(studio, 1, 1);
    EXPECT_FLOAT_EQ(fade->from, 0);
    Frames(30);
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(widget->alpha(), 1);  // the panel is faded, not its widget
    Frames(31);
    EXPECT_FLOAT_EQ(panel->alpha, 1);

    auto* hand = Make("hand")->AddComponent<UITexture>();
    hand->SetAlpha(0);
    TweenAlpha::Begin(hand->gameObject(), 1, 1);
    Frames(60);
    EXPECT_FLOAT_EQ(hand->alpha(), 1);

    TweenColor* tint = TweenColor::Begin(hand->gameObject(), 0.5f, {1, 0, 0, 0.5f});
    Frames(30);
    EXPECT_EQ(hand->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_FALSE(tint->enabled());

    TweenAlpha::Begin(Make("bare"), 1, 0);
    Frames(2);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no panel or widget"));
}

}  // namespace
}  // namespace zd::test
