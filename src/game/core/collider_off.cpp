/*
 * Switches one referenced collider on or off; when the reference is unset, it logs an error and
 * changes nothing.
 */
#include "game/core/collider_off.h"

#include "platform/log.h"

namespace zd {

Ref<ColliderOff> ColliderOff::Instance;

void ColliderOff::Describe(TypeBuilder<ColliderOff>& t) {
    t.Field("collide", &ColliderOff::collide)
        .Method("OffColider", &ColliderOff::OffColider)
        .Method("OnCollider", &ColliderOff::OnCollider);
}

void ColliderOff::OffColider() {
    // Returning the void log call logs and leaves in one statement, before the empty reference is
    // used.
    if (!collide) return Log::Error("ColliderOff.OffColider: collide is not set");
    collide->SetEnabled(false);
}

void ColliderOff::OnCollider() {
    if (!collide) return Log::Error("ColliderOff.OnCollider: collide is not set");
    collide->SetEnabled(true);
}

}  // namespace zd
