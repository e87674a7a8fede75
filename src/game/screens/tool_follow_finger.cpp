/*
 * Moves the object to the finger's world position on press and on each drag event; a release
 * leaves it where it is.
 */
#include "game/screens/tool_follow_finger.h"

#include "engine/game_object.h"
#include "ui/ui_event_system.h"
#include "ui/ui_root.h"

namespace zd {

void ToolFollowFinger::OnPress(bool pressed) {
    if (pressed) MoveUnderFinger();
}

void ToolFollowFinger::OnDrag(Vector2) {
    MoveUnderFinger();
}

void ToolFollowFinger::MoveUnderFinger() {
    if (!UIEventSystem::current) return;
    Vector3 world = UIRoot::ScreenToWorld(UIEventSystem::currentScreenPosition);
    // Keeps the object's own depth, so following the finger does not change its draw order.
    world.z = transform()->position().z;
    transform()->SetPosition(world);
}

}  // namespace zd
