#pragma once
// Makes a widget follow the finger: drags on this object move `target` (this object's transform
// when none) by the finger's movement, scaled per axis by `dragMovement`. With
// `restrictWithinPanel`, the target's widgets are kept inside the clip rectangle of the panel above
// the target, or inside the visible screen when that panel does not clip (or there is none).
#include "engine/component.h"
#include "engine/math.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class Transform;

class UIDragObject : public Component, public UIEventReceiver {
    ZD_COMPONENT("UIDragObject")
  public:
    Ref<Transform> target;
    Vector3 dragMovement{1, 1, 0};
    bool restrictWithinPanel = false;

    static void Describe(TypeBuilder<UIDragObject>& t);

    void OnDrag(Vector2 delta) override;

  private:
    void KeepInside(Transform* t);
};

}  // namespace zd
