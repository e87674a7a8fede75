#include "game/screens/apply_right_rotation.h"

#include "engine/transform.h"
#include "game/screens/selected_decoration.h"

namespace zd {

// No selection test on press: with nothing selected the frame step does nothing anyway.
void ApplyRightRotation::OnPress(bool pressed) {
    contractPressed = pressed && !afterPressed;
}

void ApplyRightRotation::Update() {
    if (!contractPressed) return;
    GameObject* g = SelectedDecoration();
    if (!g) return;
    Transform* t = g->transform();
    t->localEulerAngles = t->localEulerAngles + Vector3{0, 0, -8};
    const float z = t->localEulerAngles.z;
    if (z <= -360) t->localEulerAngles = {};
}

}  // namespace zd
