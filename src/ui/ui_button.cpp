/*
 * Pointer events set the pressed and hover flags, `state()` reduces them and `isEnabled` to one
 * state, and `UpdateAppearance` writes that state's sprite name and optional tint to the target.
 * The last applied state and name are remembered, so repeated calls leave the sprite untouched.
 * Clicks take a separate path that runs the scene's bound calls, then the listeners added in code.
 */
#include "ui/ui_button.h"

#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "ui/ui_sprite.h"

namespace zd {

UIButton* UIButton::current = nullptr;

void UIButton::Describe(TypeBuilder<UIButton>& t) {
    t.Field("onClick", &UIButton::onClick)
        .Field("isEnabled", &UIButton::isEnabled)
        .Picture("normalSprite", &UIButton::normalSprite)
        .Picture("hoverSprite", &UIButton::hoverSprite)
        .Picture("pressedSprite", &UIButton::pressedSprite)
        .Picture("disabledSprite", &UIButton::disabledSprite)
        .Field("target", &UIButton::target)
        .Field("useStateColors", &UIButton::useStateColors)
        .Field("normalColor", &UIButton::normalColor)
        .Field("hoverColor", &UIButton::hoverColor)
        .Field("pressedColor", &UIButton::pressedColor)
        .Field("disabledColor", &UIButton::disabledColor);
}

UISprite* UIButton::targetSprite() const {
    if (UISprite* s = target.get()) return s;
    return GetComponent<UISprite>();
}

void UIButton::Start() {
    // Captured before the first appearance update, so the button has a name to return to after
    // hover or press replaces the sprite's own.
    if (normalSprite.empty())
        if (UISprite* s = targetSprite()) normalSprite = s->spriteName;
    UpdateAppearance();
}

void UIButton::OnDisable() {
    pressed_ = false;
    hovered_ = false;
}

void UIButton::AddOnClickListener(std::function<void()> listener, std::string method) {
    // An empty `std::function` would throw when called. Returning before both pushes also keeps
    // the two lists matched by index.
    if (!listener) return;
    listeners_.push_back(std::move(listener));
    listenerMethods_.push_back(std::move(method));
}

void UIButton::RemoveAllOnClickListeners() {
    listeners_.clear();
    listenerMethods_.clear();
}

UIButton::State UIButton::state() const {
    // The order sets priority: a button both hovered and held shows Pressed, and a disabled one
    // shows Disabled whatever its flags.
    if (!isEnabled) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Hover;
    return State::Normal;
}

const std::string& UIButton::SpriteFor(State s) const {
    const std::string* name = &normalSprite;
    if (s == State::Hover) name = &hoverSprite;
    if (s == State::Pressed) name = &pressedSprite;
    if (s == State::Disabled) name = &disabledSprite;
    return name->empty() ? normalSprite : *name;
}

void UIButton::UpdateAppearance() {
    UISprite* sprite = targetSprite();
    if (!sprite) return;
    const State s = state();
    const std::string& name = SpriteFor(s);
    // `applied_` lets the first call through even when the state is Normal and the name empty,
    // which equal the remembered defaults.
    if (applied_ && s == appliedState_ && name == appliedSprite_) return;
    applied_ = true;
    appliedState_ = s;
    appliedSprite_ = name;
    if (!name.empty()) sprite->spriteName = name;
    if (useStateColors) {
        const Color& c = s == State::Hover      ? hoverColor
                         : s == State::Pressed  ? pressedColor
                         : s == State::Disabled ? disabledColor
                                                : normalColor;
        // With sprite alpha 0.4, the default hover tint gives {0.88, 0.78, 0.59, 0.4}, so a fade
        // in progress survives state changes.
        sprite->color = {c.r, c.g, c.b, sprite->color.a};
    }
}

void UIButton::OnPress(bool pressed) {
    pressed_ = pressed && isEnabled;
    UpdateAppearance();
}

void UIButton::OnHover(bool over) {
    // Recorded even while disabled, so enabling the button under the pointer shows Hover.
    hovered_ = over;
    UpdateAppearance();
}

void UIButton::OnClick() {
    if (!isEnabled) return;
    // Saved so that a click triggered from inside a handler gives `current` back to the outer
    // button.
    UIButton* outer = current;
    current = this;
    // Handlers may change the lists (or destroy this button): run from copies.
    const std::vector<MethodCall> calls = onClick;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const MethodCall& call : calls) {
        if (callWatcher) callWatcher(call);
        call.Invoke();
    }
    for (const auto& fn : listeners) fn();
    current = outer;
}

}  // namespace zd
