#pragma once
// A button: runs its handlers when clicked (see the dispatcher's table in ui_event_system.h), and
// shows its state on a sprite: normal, hover (mouse over it), pressed (held) or disabled. A state
// whose sprite name is empty shows the normal sprite; an empty normal sprite takes the target
// sprite's name when the button starts. The sprite (and the optional tint) is changed only when the
// state or that state's sprite name changes, so code may still set the sprite directly.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/math.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class UISprite;

class UIButton : public Component, public UIEventReceiver {
    ZD_COMPONENT("UIButton")
  public:
    enum class State { Normal, Hover, Pressed, Disabled };

    /// Handlers bound in the scene, run in order on each click.
    std::vector<MethodCall> onClick;
    /// A disabled button ignores clicks and shows `disabledSprite`.
    bool isEnabled = true;
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    /// The sprite that shows the state; none means the UISprite on the button's own object.
    Ref<UISprite> target;
    /// Also tint the target per state (the colour's alpha is left alone).
    bool useStateColors = false;
    Color normalColor = Color::white();
    Color hoverColor{0.88f, 0.78f, 0.59f, 1};
    Color pressedColor{0.72f, 0.64f, 0.48f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};

    static void Describe(TypeBuilder<UIButton>& t);

    /// The button whose click handlers are running now (null otherwise), so a shared handler can
    /// tell which entry was tapped.
    static UIButton* current;
    /// When set, told of every bound handler a click runs (play coverage).
    static inline std::function<void(const MethodCall&)> callWatcher;

    /// Adds code to run on each click, after the scene's handlers, in the order added. `method`
    /// names what it calls (for the UI map), e.g. "RewardFinalRemover.myFunctionForOnClickEvent".
    void AddOnClickListener(std::function<void()> listener, std::string method = "");
    void RemoveAllOnClickListeners();
    /// What the listeners added in code call, in order ("" for one added without a name).
    const std::vector<std::string>& listenerMethods() const { return listenerMethods_; }

    State state() const;
    /// Applies the current state's sprite and tint now (the button also does this every frame).
    void UpdateAppearance();

    // Events from the dispatcher.
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnHover(bool over) override;

  protected:
    void Start() override;
    void Update() override { UpdateAppearance(); }
    void OnDisable() override;

  private:
    UISprite* targetSprite() const;
    const std::string& SpriteFor(State s) const;

    std::vector<std::function<void()>> listeners_;
    std::vector<std::string> listenerMethods_;
    bool pressed_ = false;
    bool hovered_ = false;
    bool applied_ = false;
    State appliedState_ = State::Normal;
    std::string appliedSprite_;
};

}  // namespace zd
