#pragma once
// Moves a decoration on the nail with the finger. On the studio's drag layer it moves the selected
// decoration; on a decoration itself (`moveSelf`) it selects that decoration and moves it. The
// decoration's centre is kept inside `area` (the nail), so a decoration never leaves its nail.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"
#include "ui/ui_widget.h"

namespace zd {

class DecorationDrag : public Component, public UIEventReceiver {
    ZD_COMPONENT("DecorationDrag")
  public:
    bool moveSelf = false;
    /// The widget whose rectangle bounds the decoration's centre (none: no bound).
    Ref<UIWidget> area;

    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;

    static void Describe(TypeBuilder<DecorationDrag>& t) {
        t.Field("moveSelf", &DecorationDrag::moveSelf).Field("area", &DecorationDrag::area);
    }
};

}  // namespace zd
