/*
 * Moves an object's local position towards a target by an exponential share each frame, and
 * switches the component off on arrival. Begin arms the object's component, Update moves while it
 * is enabled, and Stop merely disables it, so a later Begin reuses the same component.
 */
#include "ui/spring_panel.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/type_registry.h"
#include "platform/log.h"
#include "ui/ui_panel.h"

namespace zd {

void SpringPanel::Describe(TypeBuilder<SpringPanel>& t) {
    t.Field("target", &SpringPanel::target).Field("strength", &SpringPanel::strength);
}

SpringPanel* SpringPanel::Begin(GameObject* panelObject, Vector3 target, float strength) {
    if (!panelObject) {
        Log::Error("SpringPanel.Begin: no object to move");
        return nullptr;
    }
    SpringPanel* sp = panelObject->GetComponent<SpringPanel>();
    if (!sp) sp = panelObject->AddComponent<SpringPanel>();
    sp->target = target;
    sp->strength = strength;
    // A callback from an earlier move is dropped here, so callers set onFinished after Begin
    // returns.
    sp->onFinished = nullptr;
    sp->SetEnabled(true);
    return sp;
}

void SpringPanel::Stop(GameObject* panelObject) {
    if (!panelObject) return;
    if (SpringPanel* sp = panelObject->GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void SpringPanel::Update() {
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    Transform* t = transform();
    const Vector3 before = t->localPosition;
    // With strength 10 and dt 0.1 the share is 1 - e^-1, about 0.63; a strength of zero or less
    // jumps straight to the target.
    const float share = strength > 0 ? 1 - std::exp(-strength * dt) : 1.0f;
    Vector3 after = Vector3::Lerp(before, target, share);
    const bool arrived = (after - target).magnitude() < 0.01f;
    if (arrived) after = target;
    t->localPosition = after;
    if (UIPanel* p = GetComponent<UIPanel>()) p->CompensateMove(after - before);
    if (arrived) {
        SetEnabled(false);
        // Disabling comes first and the callback is copied, because it may call Begin, which
        // clears onFinished and enables the component again.
        if (auto done = onFinished) done();
    }
}

}  // namespace zd
