// Handlers bound to a finger going down and coming up, through the real dispatcher.
#include "ui/ui_event_trigger.h"

#include "engine/physics.h"
#include "ui/tween_scale.h"
#include "ui/ui_event_system.h"
#include "ui/ui_fixture.h"
#include "ui/ui_sprite.h"

namespace zd::test {
namespace {

TEST_F(UiTest, PressAndReleaseRunTheirOwnHandlersAndADragStillReleases) {
    cameraObject->AddComponent<UIEventSystem>();
    GameObject* tool = Make("Tool");
    tool->AddComponent<UISprite>()->SetDimensions(100, 100);
    tool->AddComponent<BoxCollider>()->size = {100, 100, 0};
    auto* grow = tool->AddComponent<TweenScale>();
    grow->SetEnabled(false);
    auto* trigger = tool->AddComponent<UIEventTrigger>();
    trigger->onPress = {{Ref<Object>(grow), "PlayForward", Value{}}};
    trigger->onRelease = {{Ref<Object>(grow), "PlayReverse", Value{}}};

    Frame({Touch(TouchPhase::Began, {0, 0})});
    EXPECT_TRUE(grow->enabled());
    EXPECT_TRUE(grow->isForward());
    Frame({Touch(TouchPhase::Moved, {300, 0})});  // dragged off the tool: still held
    EXPECT_TRUE(grow->isForward());
    Frame({Touch(TouchPhase::Ended, {300, 0})});
    EXPECT_FALSE(grow->isForward()) << "the release reaches the tool wherever the finger comes up";
}

}  // namespace
}  // namespace zd::test
