#pragma once
// Button juice: each click of the button on this object plays one of three scale animations, picked
// at random with equal chances (a punch, a shake, or a grow back from 1.2 times), always starting
// from the rest pose. It plays no sound; the button's own handlers do that.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_button.h"

namespace zd {

class BouncePlayAnim : public Component {
    ZD_COMPONENT("BouncePlayAnim")
  public:
    /// The button on this object, found at start.
    Ref<UIButton> mybutton;

    /// Rewinds the object's scale tweens, then plays the randomly picked animation (the pick comes
    /// from the game's seeded random source).
    void bouncePlusSoundPlay();

    static void Describe(TypeBuilder<BouncePlayAnim>& t);

  protected:
    void Start() override;
};

}  // namespace zd
