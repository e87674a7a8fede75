#pragma once
// Put on a list item (with a collider): presses and drags on the item drive the scroll view, so the
// list can be dragged by any of its items. Without a scroll view set, the nearest one among the
// object's ancestors is used (looked up when the component starts).
#include "engine/component.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class UIScrollView;

class UIDragScrollView : public Component, public UIEventReceiver {
    ZD_COMPONENT("UIDragScrollView")
  public:
    Ref<UIScrollView> scrollView;

    static void Describe(TypeBuilder<UIDragScrollView>& t);

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

  protected:
    void Start() override;
    /// An item hidden mid-drag lets go of the list, so it is not left held.
    void OnDisable() override;

  private:
    UIScrollView* Resolve();
    bool pressing_ = false;
};

}  // namespace zd
