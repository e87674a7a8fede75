#pragma once
// Lets a control show or hide one object of its screen (the more-games button opens the house card).
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class ShowObject : public Component {
    ZD_COMPONENT("ShowObject")
  public:
    Ref<GameObject> target;

    void Show();
    void Hide();

    static void Describe(TypeBuilder<ShowObject>& t) {
        t.Field("target", &ShowObject::target)
            .Method("Show", &ShowObject::Show)
            .Method("Hide", &ShowObject::Hide);
    }
};

}  // namespace zd
