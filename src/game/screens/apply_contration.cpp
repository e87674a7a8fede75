/*
 * Press and frame step share a latch: OnPress clears it at 51 or more, Update sets it once a step
 * lands on 49 or less. From 52 a hold gives 50, then 48, and stops.
 */
#include "game/screens/apply_contration.h"

#include <cmath>

#include "game/screens/selected_decoration.h"
#include "ui/ui_widget.h"

namespace zd {

void ApplyContration::OnPress(bool pressed) {
    const UIWidget* w = SelectedDecorationWidget();
    if (!w) return;
    if (std::lround(w->height()) >= 51) afterPressed = false;
    contractPressed = pressed && !afterPressed;
}

void ApplyContration::Update() {
    if (!contractPressed) return;
    UIWidget* w = SelectedDecorationWidget();
    if (!w) return;
    const long h = std::lround(w->height()) - 2;
    w->SetHeight(static_cast<float>(h));
    if (h <= 49) {
        contractPressed = false;
        afterPressed = true;
    }
}

}  // namespace zd
