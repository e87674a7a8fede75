/*
 * Turns drag deltas into a new world position for one decoration, with its centre clamped to the
 * area.
 */
#include "game/screens/decoration_drag.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/core/game_manager.h"
#include "game/screens/selected_decoration.h"

namespace zd {

void DecorationDrag::OnDragStart() {
    if (!moveSelf) return;
    // Makes this decoration the current one before it moves, so tools that act on the selection
    // follow it.
    if (GameManager* gm = GameManager::Instance()) gm->currentlyClickedGem = gameObject();
}

void DecorationDrag::OnDrag(Vector2 delta) {
    GameObject* target = moveSelf ? gameObject() : SelectedDecoration();
    if (!target) return;
    Transform* t = target->transform();
    Vector3 world = t->position() + Vector3{delta.x, delta.y, 0};
    if (const UIWidget* bound = area.get()) {
        // The area's own frame, so a turned or scaled nail bounds the decoration the same way.
        Vector3 local = bound->transform()->InverseTransformPoint(world);
        const Rect r = bound->localRect();
        // With r.x at -50 and a width of 100, a local x of 70 becomes 50. Local z is left alone.
        local.x = std::clamp(local.x, r.x, r.x + r.width);
        local.y = std::clamp(local.y, r.y, r.y + r.height);
        world = bound->transform()->TransformPoint(local);
    }
    t->SetPosition(world);
}

}  // namespace zd
