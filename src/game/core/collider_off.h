#pragma once
// Lets other code switch one collider off and on (the menu scripts use it to block taps behind the
// settings sub-panel).
#include "engine/component.h"
#include "engine/physics.h"
#include "engine/type_registry.h"

namespace zd {

class ColliderOff : public Component {
    ZD_COMPONENT("ColliderOff")
  public:
    /// The component created last.
    static Ref<ColliderOff> Instance;
    Ref<BoxCollider> collide;

    void OffColider();
    void OnCollider();

    static void Describe(TypeBuilder<ColliderOff>& t);

  protected:
    void Awake() override { Instance = Ref<ColliderOff>(this); }
};

}  // namespace zd
