/*
 * Puts a Platform together from the silent and scripted parts, marking it as repeatable and as not
 * showing its frames.
 */
#include "platform/headless/headless_platform.h"

namespace zd {

Platform CreateHeadlessPlatform(DateTime localStart, ScriptedInput input, int width, int height) {
    Platform p;
    p.window = CreateHeadlessWindow(width, height, std::move(input));
    p.clock = std::make_unique<ManualClock>(localStart);
    p.audio = AudioDevice::Silent();
    p.links = CreateHeadlessLinkOpener();
    p.showsFrames = false;
    p.repeatable = true;
    return p;
}

}  // namespace zd
