/*
 * Press and frame step share a latch: OnPress clears it at 299 or less, Update sets it once a step
 * lands on 301 or more. From 298 a hold gives 300, then 302, and stops.
 */
#include "game/screens/apply_expand.h"

#include <cmath>

#include "game/screens/selected_decoration.h"
#include "ui/ui_widget.h"

namespace zd {

void ApplyExpand::OnPress(bool pressed) {
    const UIWidget* w = SelectedDecorationWidget();
    if (!w) return;
    if (std::lround(w->height()) <= 299) afterPressed = false;
    gemPressed = pressed && !afterPressed;
}

void ApplyExpand::Update() {
    if (!gemPressed) return;
    UIWidget* w = SelectedDecorationWidget();
    if (!w) return;
    const long h = std::lround(w->height()) + 2;
    w->SetHeight(static_cast<float>(h));
    if (h >= 301) {
        gemPressed = false;
        afterPressed = true;
    }
}

}  // namespace zd
