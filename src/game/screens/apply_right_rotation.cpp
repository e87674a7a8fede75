#include "game/screens/apply_right_rotation.h"

#include "game/screens/hold_tool.h"

namespace zd {

// No selection test on press: with nothing selected the frame step does nothing anyway.
void ApplyRightRotation::OnPress(bool pressed) {
    contractPressed = pressed && !afterPressed;
}

void ApplyRightRotation::Update() {
    StepTurnTool(contractPressed, -8);
}

}  // namespace zd
