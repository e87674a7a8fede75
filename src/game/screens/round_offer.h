#pragma once
// The main menu's offer to go on with the saved round: its button shows only when there is one, with
// a picture of her hand on it.
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class UITexture;

class RoundOffer : public Component {
    ZD_COMPONENT("RoundOffer")
  public:
    Ref<GameObject> button;
    Ref<UITexture> picture;

    /// Goes on with the saved round (the button's handler).
    void OnGoOnClicked();

    static void Describe(TypeBuilder<RoundOffer>& t);

  protected:
    void Start() override;
};

}  // namespace zd
