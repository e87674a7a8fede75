#pragma once
// Press, click, drag and hover dispatch for the UI, on the UI camera's object.
//
// Each frame the dispatcher reads this frame's touches. The platform already reports the left mouse
// button as finger 0, so the mouse is read only on frames without any touch (a platform that does
// not make touches from it still works, and nothing is reported twice); the mouse position also
// drives hover. A finger's position is cast as a ray from the camera against the colliders on layers
// in `eventReceiverMask` (and the camera's culling mask; whatever their distance from the camera,
// as the walker draws them all), and the topmost hit is the one drawn last:
// the highest panel (by panel depth, then the panel made later), then the highest widget depth (of
// the widget on the collider's object; a collider without one is below every widget of its panel),
// then the nearest. A hit is thrown out when its point lies outside the clip rectangle of any
// clipping panel above it, or when its own panel is disabled: what cannot be seen there cannot be
// tapped. Alpha does not matter: an invisible overlay with a collider still takes taps.
//
// Decision table, per finger (P = the object pressed when the finger went down):
//
//   finger                                   | events
//   -----------------------------------------+----------------------------------------------------
//   goes down over nothing                   | none; the finger presses nothing until it comes up
//   goes down over X                         | P = X; P gets OnPress(true)
//   goes down over an object another finger  | none for this finger's whole life (one press per
//     already holds                          |   object; other fingers on other objects are free)
//   moves less than dragThreshold in all     | none
//     (UI units, from where it went down)    |
//   first moves dragThreshold or more        | P: OnDragStart, then OnDrag(movement since down)
//   moves while dragging                     | P: OnDrag(this frame's movement) when not zero
//   comes up, never dragged, over P          | P: OnPress(false), then OnClick
//   comes up, never dragged, elsewhere       | P: OnPress(false)
//   comes up after a drag                    | P: OnDragEnd, OnPress(false); never a click, even
//                                            |   back over P
//   is cancelled (phase Canceled)            | P: OnDragEnd if dragging, OnPress(false); no click
//   P is deactivated or destroyed mid-press  | the press is dropped: nothing more for this finger,
//                                            |   even if P is active again before the release
//   a finger id goes down again unreleased   | the old press is cancelled as above, then a new one
//
// A release's last movement counts first: a finger that jumps beyond the threshold in its final
// frame has dragged and does not click. Hover (mouse only, once the mouse has moved, and not while
// a touch is down): when the object under the pointer changes, the old one gets OnHover(false) and
// the new one OnHover(true).
//
// Events reach the components of P (see ui_event_receiver.h): through UIEventReceiver when a
// component derives from it (active and enabled components only), else as messages by name.
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "platform/input_frame.h"

namespace zd {

class GameObject;

class UIEventSystem : public Component {
    ZD_COMPONENT("UIEventSystem")
  public:
    /// Distance in UI units a pressed finger must move before it drags (and cannot click).
    float dragThreshold = 10;
    /// Layers whose colliders take events.
    int eventReceiverMask = -1;
    /// Read the mouse on frames without touches (press and hover).
    bool useMouse = true;

    static void Describe(TypeBuilder<UIEventSystem>& t);

    /// The topmost object under screen point `screen` (pixels, bottom-left origin) by the rules
    /// above, or null. `hit` receives its ray-cast hit when given.
    GameObject* Pick(Vector2 screen, RaycastHit* hit = nullptr) const;
    /// True while some finger holds a press on `o`.
    bool IsPressed(const GameObject* o) const;
    /// The object under the mouse for hover, or null.
    GameObject* hoveredObject() const;

    /// The dispatcher sending an event right now (null outside dispatch), and the finger and screen
    /// position of that event. The mouse counts as finger -1.
    static UIEventSystem* current;
    static int currentTouchId;
    static Vector2 currentScreenPosition;

    static constexpr int kMouseFinger = -1;

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    struct Finger {
        int id = 0;
        Ref<GameObject> pressed;
        Vector3 startWorld;
        Vector3 lastWorld;
        bool dragging = false;
        bool ignored = false;
    };
    enum class Event { Press, Release, Click, DragStart, Drag, DragEnd, HoverIn, HoverOut };

    void Process(int id, Vector2 screen, TouchPhase phase);
    void Move(Finger& f, Vector2 screen);
    void Release(Finger& f, Vector2 screen, bool canClick);
    void UpdateHover(Vector2 mouse);
    void Send(GameObject* o, Event e, Vector2 delta, int finger, Vector2 screen);
    Vector3 ToWorld(Vector2 screen) const;
    Finger* FindFinger(int id);

    std::vector<Finger> fingers_;
    Ref<GameObject> hovered_;
    Vector2 mouseAtStart_;
    bool mouseMoved_ = false;
    bool warnedNoCamera_ = false;
};

}  // namespace zd
