#pragma once
// The sound output: clips loaded from files and played on numbered voices.
// The headless device plays nothing but keeps the same state, so tests can check what plays.
#include <memory>
#include <string>

namespace zd {

using ClipHandle = int;  // 0 = none

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Loads a WAV (or OGG) file. Returns 0 (and logs) when it cannot be read.
    virtual ClipHandle LoadClip(const std::string& path) = 0;
    virtual double ClipLength(ClipHandle clip) const = 0;

    /// A voice is one audio source's main channel.
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void Play(int voice, ClipHandle clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;  // 0 when muted
    /// Plays a clip once over whatever the voice plays, at that voice's volume.
    virtual void PlayOneShot(int voice, ClipHandle clip, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    /// Advances the device's idea of time (the silent device ends finished clips here).
    virtual void Tick(double seconds) = 0;

    /// A device that plays nothing but keeps the same state.
    static std::unique_ptr<AudioDevice> Silent();
};

}  // namespace zd
