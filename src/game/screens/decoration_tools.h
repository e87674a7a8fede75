#pragma once
// The studio's decoration tools as a child sees them: grow, shrink, turn and delete (and the framed
// preview beside them) are on screen only while a decoration of the nail being edited is selected,
// and a frame around that decoration marks it on the nail.
#include <vector>

#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class DecorationTools : public Component {
    ZD_COMPONENT("DecorationTools")
  public:
    /// Shown while a decoration of the edited nail is selected, hidden otherwise (scene).
    std::vector<Ref<GameObject>> tools;
    /// The frame drawn around the selected decoration; it needs a widget (scene).
    Ref<GameObject> mark;
    /// The holder of the edited nail's decoration container (the studio's `gemContainerParent`).
    Ref<GameObject> container;

    static void Describe(TypeBuilder<DecorationTools>& t);

    /// The selected decoration when it lies in the edited nail's container, else null: a selection
    /// left on the hand from an earlier visit is not one the tools here can show.
    GameObject* EditedSelection() const;

  protected:
    void LateUpdate() override;

  private:
    static constexpr float kMarkMargin = 26;
};

}  // namespace zd
