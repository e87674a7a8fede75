#pragma once
// The outside world the game runs in, chosen once at start: the desktop (platform/sdl) or headless
// (platform/headless). Both fill the same interfaces, so nothing above this layer asks which one
// it has.
#include <memory>

#include "platform/audio_device.h"
#include "platform/clock.h"
#include "platform/link_opener.h"
#include "platform/window.h"

namespace zd {

struct Platform {
    std::unique_ptr<Window> window;
    /// Wall clocks and the frame step: real time on the desktop, fixed 1/60 s steps headless.
    std::unique_ptr<Clock> clock;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<LinkOpener> links;
    /// True when every frame is shown (a window); a headless run only renders the frames it saves.
    bool showsFrames = false;
    /// True when a run repeats exactly (fixed steps from a given instant): seeds come from options.
    bool repeatable = false;
};

}  // namespace zd
