#include "game/screens/apply_expand.h"

#include "game/screens/hold_tool.h"

namespace zd {

namespace {
constexpr HeightTool kGrow{2, 301, 299};
}

void ApplyExpand::OnPress(bool pressed) {
    PressHeightTool(kGrow, pressed, gemPressed, afterPressed);
}

void ApplyExpand::Update() {
    StepHeightTool(kGrow, gemPressed, afterPressed);
}

}  // namespace zd
