#include "game/screens/apply_left_rotation.h"

#include "game/screens/hold_tool.h"

namespace zd {

// No selection test on press: with nothing selected the frame step does nothing anyway.
void ApplyLeftRotation::OnPress(bool pressed) {
    contractPressed = pressed && !afterPressed;
}

void ApplyLeftRotation::Update() {
    StepTurnTool(contractPressed, 8);
}

}  // namespace zd
