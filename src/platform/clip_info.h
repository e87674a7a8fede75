#pragma once
// Reads how long a sound file plays from its headers alone, without decoding it.
#include <string>

namespace zd {

/// The play length in seconds of a WAV (PCM, float, A-law, mu-law; compressed ones through their
/// "fact" chunk) or Ogg (Vorbis, Opus) file. Returns false with *error set when the file is missing,
/// of another kind, or its headers are broken. A data chunk cut short counts only the bytes present.
bool ReadClipLength(const std::string& path, double& seconds, std::string* error = nullptr);

}  // namespace zd
