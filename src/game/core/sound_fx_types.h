#pragma once
// Registers the sound service and the small effect components (popup grow-in, button bounce,
// draw-order helpers), with the tween types they build on.
namespace zd {
void RegisterSoundAndFxTypes();
}
