#pragma once
// A scroll view, on a clipping panel's object: dragging moves the panel's object (its content moves
// with it) while the panel's clip window stays put on screen. Rules:
//   * Drags move along the allowed axes only (Horizontal: x, Vertical: y, Unrestricted: both,
//     Custom: x and y scaled by `customMovement`), in the panel's own units.
//   * With MomentumAndSpring, content dragged past an edge moves at half speed (a rubber band).
//   * On release the list keeps moving with the finger's speed times `momentumAmount`, slowing by
//     e^(-dampenStrength * t) on game time (DragEffect None: it stops at once).
//   * With `restrictWithinPanel`, content left out of bounds springs back (SpringPanel) when the
//     finger comes up, when coasting carries it past an edge (MomentumAndSpring) and when the coast
//     ends. Content larger than the window must cover it edge to edge; smaller content is held at
//     the window's left and top edges. A panel that does not clip restricts nothing.
// The content is every enabled widget on active objects below the panel's object.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/math.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class UIPanel;

class UIScrollView : public Component, public UIEventReceiver {
    ZD_COMPONENT("UIScrollView")
  public:
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    Vector2 customMovement{1, 0};
    bool restrictWithinPanel = true;
    /// Ignore drags while the content fits inside the window.
    bool disableDragIfFits = false;
    /// Share of the release speed the list keeps coasting with.
    float momentumAmount = 1;
    /// How fast the coast dies away (per second).
    float dampenStrength = 9;
    /// Strength of the spring back into bounds.
    float springStrength = 13;

    static void Describe(TypeBuilder<UIScrollView>& t);

    /// The panel on this object (null when missing).
    UIPanel* panel() const;
    /// The content's box in the panel's local units; false when there is no content.
    bool GetBounds(Rect& out) const;
    /// The move, in the panel's local units along the allowed axes, that would bring the content
    /// back within bounds (zero when it is within them or the panel does not clip).
    Vector2 CalculateConstrainOffset() const;
    /// Brings the content within bounds, at once or with a spring. True when it had to move.
    bool RestrictWithinBounds(bool instant);
    /// Moves the content by `offset` in the panel's local units (clip window kept in place).
    void MoveRelative(Vector3 offset);
    /// Moves the content by `offset` in world units.
    void MoveAbsolute(Vector3 offset);
    /// Puts the content back at its start: its left and top edges on the window's (allowed axes
    /// only), at once, with no coasting.
    void ResetPosition();

    /// Drive the scroll view from a widget (UIDragScrollView does this).
    void Press(bool pressed);
    /// A drag of `delta` world units while pressed.
    void Drag(Vector2 delta);

    bool isPressed() const { return pressed_; }
    /// True once the current press has moved the content.
    bool isDragging() const { return pressed_ && dragged_; }
    /// The coasting speed, panel units per second.
    Vector3 currentMomentum() const { return momentum_; }
    bool canMoveHorizontally() const {
        return movement != Movement::Vertical && !(movement == Movement::Custom && customMovement.x == 0);
    }
    bool canMoveVertically() const {
        return movement != Movement::Horizontal && !(movement == Movement::Custom && customMovement.y == 0);
    }

    /// Code to run when a finger that dragged the list comes up; returns a handle for removal.
    int AddOnDragFinished(std::function<void()> fn);
    void RemoveOnDragFinished(int handle);

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vector2 delta) override { Drag(delta); }

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    Vector3 ToPanelLocal(Vector3 world) const;
    Vector2 AllowedAxes(Vector2 v) const;

    bool pressed_ = false;
    bool dragged_ = false;
    Vector3 velocity_;
    Vector3 momentum_;
    int lastDragFrame_ = -10;
    int nextHandle_ = 1;
    std::vector<std::pair<int, std::function<void()>>> onDragFinished_;
};

template <>
struct EnumNames<UIScrollView::Movement> {
    static constexpr std::array<const char*, 4> names{"Horizontal", "Vertical", "Unrestricted", "Custom"};
};
template <>
struct EnumNames<UIScrollView::DragEffect> {
    static constexpr std::array<const char*, 3> names{"None", "Momentum", "MomentumAndSpring"};
};

}  // namespace zd
