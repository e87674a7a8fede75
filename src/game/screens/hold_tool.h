#pragma once
// The studio's hold tools (grow, shrink, turn left, turn right) act on the selected decoration each
// frame while their button is held. The four keep their own component names and fields; the steps
// they share live here.
namespace zd {

/// A height tool: each frame the height moves by `step` (2 or -2); the tool stops and latches at the
/// first height at or past `stopAt`, and the latch opens once the height is back at or before
/// `resumeAt`.
struct HeightTool {
    long step;
    long stopAt;
    long resumeAt;
};

/// On press or release: opens the latch when the selection is back in range, then holds the tool
/// unless it is latched. Does nothing without a selection.
void PressHeightTool(const HeightTool& tool, bool pressed, bool& held, bool& latched);
/// One frame of a held height tool.
void StepHeightTool(const HeightTool& tool, bool& held, bool& latched);
/// One frame of a held turn tool: turns the selection by `degrees`; a full turn starts over from 0.
void StepTurnTool(bool held, float degrees);

}  // namespace zd
