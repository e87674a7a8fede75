#include "game/screens/apply_contration.h"

#include "game/screens/hold_tool.h"

namespace zd {

namespace {
constexpr HeightTool kShrink{-2, 49, 51};
}

void ApplyContration::OnPress(bool pressed) {
    PressHeightTool(kShrink, pressed, contractPressed, afterPressed);
}

void ApplyContration::Update() {
    StepHeightTool(kShrink, contractPressed, afterPressed);
}

}  // namespace zd
