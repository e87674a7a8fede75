#pragma once
// Volume rules shared by the audio devices.

namespace zd {

/// Clamps a volume to 0..1; anything that is not a number counts as silence.
inline float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace zd
