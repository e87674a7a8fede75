#pragma once
// The interface through which UIEventSystem hands press, click, drag and hover events to components.
// A component takes part by deriving from it as well as from Component and overriding what it needs:
//
//   class Tool : public Component, public UIEventReceiver {
//       void OnPress(bool pressed) override { held = pressed; }
//   };
//
// Components that do not derive from it get the same events as messages by name, when their type
// registers a method of that name: "OnPress" (bool), "OnClick", "OnDragStart", "OnDragEnd",
// "OnHover" (bool). Drags carry a vector, which messages cannot, so "OnDrag" is interface-only. A
// component receives each event once: through this interface if it derives from it, else by message.
#include "engine/math.h"

namespace zd {

class UIEventReceiver {
  public:
    virtual ~UIEventReceiver() = default;
    /// True when a finger went down on the object, false when it came up (or the press was cancelled).
    virtual void OnPress(bool pressed) { (void)pressed; }
    /// A press and release on the same object without a drag.
    virtual void OnClick() {}
    /// The pressed finger moved beyond the drag threshold.
    virtual void OnDragStart() {}
    /// The pressed finger moved by `delta` UI (world) units this frame.
    virtual void OnDrag(Vector2 delta) { (void)delta; }
    /// The dragging finger came up (or was cancelled).
    virtual void OnDragEnd() {}
    /// The mouse came over the object (true) or left it (false).
    virtual void OnHover(bool over) { (void)over; }
};

}  // namespace zd
