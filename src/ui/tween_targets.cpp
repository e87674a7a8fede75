// The widget and panel ends of TweenAlpha and TweenColor.
#include "platform/log.h"
#include "ui/tween_alpha.h"
#include "ui/tween_color.h"
#include "ui/ui_panel.h"
#include "ui/ui_widget.h"

namespace zd {

float TweenAlpha::value() const {
    // Looks in the same order as SetValue, panel before widget, so Begin takes its starting alpha
    // from the very place the samples will write to.
    if (const UIPanel* p = GetComponent<UIPanel>()) return p->alpha;
    if (const UIWidget* w = GetComponent<UIWidget>()) return w->alpha();
    return 1;
}

void TweenAlpha::SetValue(float alpha) {
    if (UIPanel* p = GetComponent<UIPanel>()) {
        p->alpha = alpha;
    } else if (UIWidget* w = GetComponent<UIWidget>()) {
        w->SetAlpha(alpha);
    } else if (!warned_) {
        // Samples keep coming while the tween runs; the flag holds the log to one line per
        // component.
        warned_ = true;
        Log::Warning("TweenAlpha on '" + name() + "' has no panel or widget to fade");
    }
}

TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
    return BeginTween<TweenColor>(go, duration, [&](TweenColor& t) {
        const UIWidget* w = go->GetComponent<UIWidget>();
        // Without a widget the tween still starts, from white, and the warning comes from the
        // first OnSample.
        t.from = w ? w->color : Color::white();
        t.to = color;
    });
}

void TweenColor::OnSample(float t) {
    if (UIWidget* w = GetComponent<UIWidget>()) {
        w->color = TweenLerp(from, to, t);
    } else if (!warned_) {
        warned_ = true;
        Log::Warning("TweenColor on '" + name() + "' has no widget to colour");
    }
}

}  // namespace zd
