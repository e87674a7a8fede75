#pragma once
// Sound output through SDL2_mixer: 44.1 kHz stereo, one mixer channel per voice, one-shots on
// further channels.
#include <memory>
#include <string>

#include "platform/audio_device.h"

namespace zd {

/// Opens the machine's sound output. Returns none, with the reason in *error, when there is no
/// sound device (a machine without a sound card, say) or one is already open, so the caller can
/// use AudioDevice::Silent() instead.
std::unique_ptr<AudioDevice> CreateSdlAudio(std::string* error = nullptr);

}  // namespace zd
