/*
 * Changes the selected decoration's height or angle a step at a time while a tool is held, with a
 * latch that keeps a height tool from running on past its limit.
 */
#include "game/screens/hold_tool.h"

#include <cmath>

#include "engine/transform.h"
#include "game/screens/selected_decoration.h"
#include "ui/ui_widget.h"

namespace zd {

namespace {
// Whether `a` is at or past `b` in the tool's direction.
bool AtOrPast(const HeightTool& tool, long a, long b) {
    return tool.step > 0 ? a >= b : a <= b;
}
}  // namespace

void PressHeightTool(const HeightTool& tool, bool pressed, bool& held, bool& latched) {
    const UIWidget* w = SelectedDecorationWidget();
    if (!w) return;
    // Arguments are swapped to ask whether the height is back before resumeAt: growing with
    // resumeAt 300, a height of 298 opens the latch.
    if (AtOrPast(tool, tool.resumeAt, std::lround(w->height()))) latched = false;
    held = pressed && !latched;
}

void StepHeightTool(const HeightTool& tool, bool& held, bool& latched) {
    if (!held) return;
    UIWidget* w = SelectedDecorationWidget();
    if (!w) return;
    const long h = std::lround(w->height()) + tool.step;
    w->SetHeight(static_cast<float>(h));
    // Tested after the step, so growing from 299 by 2 with stopAt 300 ends at 301.
    if (AtOrPast(tool, h, tool.stopAt)) {
        held = false;
        latched = true;
    }
}

void StepTurnTool(bool held, float degrees) {
    if (!held) return;
    GameObject* g = SelectedDecoration();
    if (!g) return;
    Transform* t = g->transform();
    t->localEulerAngles = t->localEulerAngles + Vector3{0, 0, degrees};
    const float z = t->localEulerAngles.z;
    if (degrees > 0 ? z >= 360 : z <= -360) t->localEulerAngles = {};
}

}  // namespace zd
