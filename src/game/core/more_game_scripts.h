#pragma once
// The more-games service: shows and hides the more-games button (which carries the main menu's
// scripts) and, when the scene allows it, the more-games card.
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class MoreGameScripts : public Component {
    ZD_COMPONENT("MoreGameScripts")
  public:
    /// The live service, set when the component is created.
    static Ref<MoreGameScripts> Instance;

    Ref<GameObject> MoreGameBtn;
    Ref<GameObject> MoreGameInter;
    bool IsmoreGameInter = false;

    /// Shows the button and has its menu scripts re-apply the saved sound setting.
    void MoreGameOn();
    void MoreGameOff();
    /// Shows the card only when IsmoreGameInter allows it.
    void MoreGameInterOn();
    void MoreGameInterOff();

    static void Describe(TypeBuilder<MoreGameScripts>& t);

  protected:
    void Awake() override { Instance = Ref<MoreGameScripts>(this); }
};

}  // namespace zd
