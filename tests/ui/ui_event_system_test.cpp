// The press, click and drag table of ui_event_system.h, hit ranking, clip gating and buttons.
#include "ui/ui_event_system.h"

#include <cmath>

#include "engine/physics.h"
#include "engine/type_registry.h"
#include "ui/ui_button.h"
#include "ui/ui_event_receiver.h"
#include "ui/ui_panel.h"
#include "ui/ui_sprite.h"
#include "ui/ui_texture.h"
#include "ui_fixture.h"

namespace zd::test {
namespace {

// Scripted touch and mouse frames go through the real dispatcher, and the tests compare what the
// objects received, and in which order, with an expected string. The probe components append
// "object:event" words to one log through gEvents, which is set only between the fixture's SetUp
// and TearDown. Run empties that log, plays one engine frame per list of touches and returns the
// text; the ranking and clipping tests mostly ask Pick for the object under a point instead.
// Touches are given in UI units around the screen centre, while Pick takes pixels, hence the added
// 640 and 360.
std::string* gEvents = nullptr;

// The space goes in before every entry but the first, so the log has no trailing space and can be
// compared whole. gEvents must be set by then, as it is dereferenced unchecked.
void Note(const Component& c, const std::string& what) {
    if (!gEvents->empty()) *gEvents += " ";
    *gEvents += c.gameObject()->name + ":" + what;
}

class EventProbe : public Component, public UIEventReceiver {
    ZD_COMPONENT("EventProbe")
  public:
    static void Describe(TypeBuilder<EventProbe>&) {}
    void OnPress(bool p) override { Note(*this, p ? "press" : "release"); }
    void OnClick() override { Note(*this, "click"); }
    void OnDragStart() override { Note(*this, "dragstart"); }
    // Deltas are rounded to whole units so that float error from the pixel mapping can't change
    // the text.
    void OnDrag(Vector2 d) override {
        Note(*this,
             "drag(" + std::to_string(std::lround(d.x)) + "," + std::to_string(std::lround(d.y)) + ")");
    }
    void OnDragEnd() override { Note(*this, "dragend"); }
    void OnHover(bool over) override { Note(*this, over ? "over" : "out"); }
};

// Reacts by registered methods only, as scene scripts do.
class MessageProbe : public Component {
    ZD_COMPONENT("MessageProbe")
  public:
    // The names given here are what the dispatcher and button handlers look up; a method left out
    // could not be reached by name.
    static void Describe(TypeBuilder<MessageProbe>& t) {
        t.Method("OnPress", &MessageProbe::OnPress)
            .Method("OnClick", &MessageProbe::OnClick)
            .Method("Tapped", &MessageProbe::Tapped);
    }
    void OnPress(bool p) { Note(*this, p ? "msg-press" : "msg-release"); }
    void OnClick() { Note(*this, "msg-click"); }
    // The " by" part appears only while UIButton::current is set, so the log also shows whether
    // the handler ran inside a button's click.
    void Tapped(std::string arg) {
        Note(*this,
             "tapped " + arg + (UIButton::current ? " by " + UIButton::current->gameObject()->name : ""));
    }
};

class EventSystemTest : public UiTest {
  protected:
    // The base must run first: it resets the engine and creates the cameraObject that receives the
    // dispatcher. The probe types are registered before any test adds one.
    void SetUp() override {
        UiTest::SetUp();
        TypeRegistry::Get().Add<EventProbe>();
        TypeRegistry::Get().Add<MessageProbe>();
        gEvents = &events;
        events_ = cameraObject->AddComponent<UIEventSystem>();
    }
    // The log stays connected until the engine has been reset, so a probe called during the reset
    // still has somewhere to write.
    void TearDown() override {
        UiTest::TearDown();
        gEvents = nullptr;
    }

    /// A tappable widget: a 200 x 100 texture widget with a collider and an event probe.
    GameObject* Target(const std::string& name, Vector3 pos, GameObject* parent = nullptr, int depth = 0) {
        GameObject* o = Make(name, parent, pos);
        auto* w = o->AddComponent<UITexture>();
        w->SetDimensions(200, 100);
        w->depth = depth;
        // The collider matches the widget's size, so a target at the origin is hit for x -100..100
        // and y -50..50.
        o->AddComponent<BoxCollider>()->size = {200, 100, 0};
        o->AddComponent<EventProbe>();
        return o;
    }

    // Only the log is cleared. The dispatcher keeps its finger state from one call to the next, so
    // a sequence should end with its fingers lifted or cancelled.
    std::string Run(const std::vector<std::vector<TouchPoint>>& frames) {
        events.clear();
        for (const auto& f : frames) Frame(f);
        return events;
    }

    std::string events;
    UIEventSystem* events_ = nullptr;
};

using P = TouchPhase;

TEST_F(EventSystemTest, PressClickDragTable) {
    Target("A", {});
    const Vector2 a{0, 0}, away{400, 0};
    struct Case {
        const char* what;
        std::vector<std::vector<TouchPoint>> frames;
        const char* expected;
    };
    // A press belongs to the object under the finger at Began. The first drag delta is the whole
    // distance from the press, later ones are per frame: 30, then 10, then -40 brings the finger
    // back to 0. Once a drag has started there is no click, even when the finger comes up on A,
    // and dragend comes before release.
    const Case cases[] = {
        {"tap", {{Touch(P::Began, a)}, {Touch(P::Ended, a)}}, "A:press A:release A:click"},
        {"held still",
         {{Touch(P::Began, a)}, {Touch(P::Stationary, a)}, {Touch(P::Ended, a)}},
         "A:press A:release A:click"},
        {"wobble under the threshold",
         {{Touch(P::Began, a)}, {Touch(P::Moved, {6, 0})}, {Touch(P::Ended, {-3, 4})}},
         "A:press A:release A:click"},
        {"release elsewhere",
         {{Touch(P::Began, a)}, {Touch(P::Ended, away)}},
         "A:press A:dragstart A:drag(400,0) A:dragend A:release"},
        {"drag and back",
         {{Touch(P::Began, a)}, {Touch(P::Moved, {30, 0})}, {Touch(P::Moved, {40, 5})}, {Touch(P::Ended, a)}},
         "A:press A:dragstart A:drag(30,0) A:drag(10,5) A:drag(-40,-5) A:dragend A:release"},
        {"jump in the last frame",
         {{Touch(P::Began, a)}, {Touch(P::Ended, {20, 0})}},
         "A:press A:dragstart A:drag(20,0) A:dragend A:release"},
        {"cancelled", {{Touch(P::Began, a)}, {Touch(P::Canceled, a)}}, "A:press A:release"},
        {"down on nothing, up on A",
         {{Touch(P::Began, away)}, {Touch(P::Moved, a)}, {Touch(P::Ended, a)}},
         ""},
        {"the same finger down twice",
         {{Touch(P::Began, a)}, {Touch(P::Began, a)}, {Touch(P::Ended, a)}},
         "A:press A:release A:press A:release A:click"},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.frames), c.expected) << c.what;
}

TEST_F(EventSystemTest, ASmallMoveNearAnEdgeThatEndsOffTheWidgetDoesNotClick) {
    Target("A", {});
    // Pressed 5 units inside the right edge, released 3 units outside it: under the drag threshold,
    // but not over the pressed object.
    EXPECT_EQ(Run({{Touch(P::Began, {95, 0})}, {Touch(P::Ended, {103, 0})}}), "A:press A:release");
}

TEST_F(EventSystemTest, TopmostIsTheHighestPanelThenWidgetDepthThenNearest) {
    auto* low = Make("low")->AddComponent<UIPanel>();
    auto* high = Make("high")->AddComponent<UIPanel>();
    high->depth = 1;
    Target("deepInLow", {0, 60, 0}, low->gameObject(), 50);     // x -100..100, y 10..110
    Target("inHigh", {100, 0, 0}, high->gameObject(), 0);       // x 0..200, y -50..50
    Target("inHighAbove", {-50, 0, 0}, high->gameObject(), 3);  // x -150..50, y -50..50
    struct Case {
        Vector2 at;
        const char* hit;
    };
    // At (75, 30) deepInLow and inHigh overlap, and panel depth 1 beats widget depth 50. At (25,
    // 30) all three overlap; the two in the high panel remain and widget depth 3 beats 0. The
    // first and last points lie on one widget each.
    const Case cases[] = {
        {{0, 80}, "deepInLow"}, {{75, 30}, "inHigh"}, {{25, 30}, "inHighAbove"}, {{-125, 0}, "inHighAbove"}};
    for (const Case& c : cases) {
        GameObject* got = events_->Pick({c.at.x + 640, c.at.y + 360});
        // Must be an ASSERT, because the next line dereferences the result.
        ASSERT_NE(got, nullptr) << c.hit;
        EXPECT_EQ(got->name, c.hit);
    }
    // Equal rank: the nearer collider wins.
    GameObject* near = Target("near", {0, 200, -5});
    Target("far", {0, 200, 5});
    // Pixel (640, 560) is UI (0, 200), above the reach of the three earlier widgets. With equal
    // depths the z of -5 against 5 decides.
    EXPECT_EQ(events_->Pick({640, 560}), near);
}

TEST_F(EventSystemTest, WidgetsClippedOutByTheirPanelTakeNoTaps) {
    GameObject* below = Target("below", {});
    auto* list = Make("list")->AddComponent<UIPanel>();
    list->depth = 1;
    list->clipping = UIClipping::Rectangle;
    list->clipSize = {100, 100};  // shows x -50..50
    GameObject* item = Target("item", {}, list->gameObject());
    EXPECT_EQ(events_->Pick({640 + 40, 360}), item);
    // The item's collider reaches x 100, but the window ends at 50, so at x 80 the pick falls
    // through to the widget behind it.
    EXPECT_EQ(events_->Pick({640 + 80, 360}), below);  // the item's part outside the window
    EXPECT_EQ(Run({{Touch(P::Began, {80, 0})}, {Touch(P::Ended, {80, 0})}}),
              "below:press below:release below:click");

    // A nested panel is cut by its parent's window as well as its own.
    auto* inner = Make("inner", list->gameObject())->AddComponent<UIPanel>();
    // Depth 2 puts inner above the list, so innerItem wins over item where both show. No clip is
    // set on inner here, so the miss at x 80 comes from the list's window.
    inner->depth = 2;
    GameObject* innerItem = Target("innerItem", {0, 0, 0}, inner->gameObject());
    EXPECT_EQ(events_->Pick({640 + 40, 360}), innerItem);
    EXPECT_EQ(events_->Pick({640 + 80, 360}), below);
    // A disabled panel's widgets are neither drawn nor tapped.
    inner->SetEnabled(false);
    // The pick lands on item, not on below: disabling inner takes out its own widgets and leaves
    // the list's in place.
    EXPECT_EQ(events_->Pick({640 + 40, 360}), item);
}

TEST_F(EventSystemTest, FingersPressIndependentlyButOnlyOncePerObject) {
    Target("A", {});
    // B covers y 150..250, clear of A's -50..50, so each finger has a target of its own.
    Target("B", {0, 200, 0});
    EXPECT_EQ(Run({{Touch(P::Began, {0, 0}, 0)},
                   {Touch(P::Stationary, {0, 0}, 0), Touch(P::Began, {0, 200}, 1)},
                   {Touch(P::Stationary, {0, 0}, 0), Touch(P::Ended, {0, 200}, 1)},
                   {Touch(P::Ended, {0, 0}, 0)}}),
              "A:press B:press B:release B:click A:release A:click");
    // A second finger on an object already held gets nothing for its whole life.
    EXPECT_EQ(Run({{Touch(P::Began, {0, 0}, 0)},
                   {Touch(P::Stationary, {0, 0}, 0), Touch(P::Began, {10, 0}, 1)},
                   {Touch(P::Stationary, {0, 0}, 0), Touch(P::Moved, {60, 0}, 1)},
                   {Touch(P::Stationary, {0, 0}, 0), Touch(P::Ended, {60, 0}, 1)},
                   {Touch(P::Ended, {0, 0}, 0)}}),
              "A:press A:release A:click");
}

TEST_F(EventSystemTest, APressOnAnObjectDeactivatedMidPressIsDropped) {
    GameObject* a = Target("A", {});
    Frame({Touch(P::Began, {0, 0})});
    a->SetActive(false);
    // This frame has to run while A is inactive, because that is when the dispatcher drops the
    // press.
    Frame({Touch(P::Stationary, {0, 0})});
    // A is active again before the finger lifts, so the silence that follows comes from the
    // dropped press and not from an object that can't receive events.
    a->SetActive(true);
    events.clear();
    Frame({Touch(P::Ended, {0, 0})});
    EXPECT_EQ(events, "");
    EXPECT_FALSE(events_->IsPressed(a));
}

TEST_F(EventSystemTest, TheMouseCountsOnlyOnFramesWithoutTouches) {
    Target("A", {});
    Frame();  // the dispatcher starts with the mouse at the corner
    // The fixture's Frame fills in touches only, so this builds the whole input, with the mouse
    // resting on pixel (640, 360), the centre of A.
    auto frame = [&](bool down, bool up, bool held, std::vector<TouchPoint> touches) {
        InputFrame in;
        in.touches = std::move(touches);
        in.mousePresent = true;
        in.mouseX = 640;
        in.mouseY = 360;
        in.mouseDown[0] = down;
        in.mouseUp[0] = up;
        in.mouseHeld[0] = held;
        Engine::Get().Frame(1.0f / 60, in);
    };
    events.clear();
    // The platform's finger 0 made from the mouse arrives with the button state: one click.
    frame(true, false, true, {Touch(P::Began, {0, 0})});
    frame(false, true, false, {Touch(P::Ended, {0, 0})});
    EXPECT_EQ(events, "A:press A:release A:click");
    // A platform that makes no touches: the mouse alone clicks, and hovers once it has moved.
    events.clear();
    frame(true, false, true, {});
    frame(false, true, false, {});
    // The over is reported once and after the click, although the pointer stood on A in both
    // frames.
    EXPECT_EQ(events, "A:press A:release A:click A:over");
}

TEST_F(EventSystemTest, ComponentsWithoutTheInterfaceGetMessages) {
    GameObject* a = Target("A", {});
    a->AddComponent<MessageProbe>();
    EXPECT_EQ(Run({{Touch(P::Began, {0, 0})}, {Touch(P::Ended, {0, 0})}}),
              "A:press A:msg-press A:release A:msg-release A:click A:msg-click");
    // A's collider and texture widget have no such methods; sending them messages must not log
    // anything.
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(EventSystemTest, ButtonsRunHandlersThenListenersAndShowTheirState) {
    GameObject* a = Target("A", {});
    auto* sprite = a->AddComponent<UISprite>();
    // Set before the first frame, since the button copies the name when it starts.
    sprite->spriteName = "idle";
    auto* button = a->AddComponent<UIButton>();
    button->pressedSprite = "down";
    button->disabledSprite = "off";
    auto* receiver = Make("receiver")->AddComponent<MessageProbe>();
    button->onClick.push_back({Ref<Object>(receiver), "Tapped", std::string("7")});
    // The listener dereferences UIButton::current, which holds only during the click; it is null
    // again afterwards, as checked below.
    button->AddOnClickListener([] { Note(*UIButton::current, "listener"); });
    Frame();
    EXPECT_EQ(button->normalSprite, "idle");  // taken from the sprite at start

    events.clear();
    Frame({Touch(P::Began, {0, 0})});
    EXPECT_EQ(sprite->spriteName, "down");
    Frame({Touch(P::Ended, {0, 0})});
    EXPECT_EQ(sprite->spriteName, "idle");
    EXPECT_EQ(events, "A:press A:release A:click receiver:tapped 7 by A A:listener");
    EXPECT_EQ(UIButton::current, nullptr);

    // The flag alone changes nothing on screen yet; the sprite is checked after the next frame.
    button->isEnabled = false;
    Frame();
    EXPECT_EQ(sprite->spriteName, "off");
    events.clear();
    Frame({Touch(P::Began, {0, 0})});
    Frame({Touch(P::Ended, {0, 0})});
    // The probe on the same object still gets its events, so a disabled button does not block the
    // dispatcher.
    EXPECT_EQ(events, "A:press A:release A:click");  // the button's handlers did not run
    EXPECT_EQ(sprite->spriteName, "off");
}

}  // namespace
}  // namespace zd::test
