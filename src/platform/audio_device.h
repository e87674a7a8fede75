#pragma once
// The sound output: clips loaded from files and played on numbered voices.
// The headless device plays nothing but keeps the same state, so tests can check what plays.
// Calls naming an unknown voice or clip log an error and change nothing.
#include <memory>
#include <string>

namespace zd {

using ClipHandle = int;  // 0 = none

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    /// Loads a WAV (or OGG) file. Returns 0 (and logs) when it cannot be read.
    virtual ClipHandle LoadClip(const std::string& path) = 0;
    /// Play length in seconds; 0 for an unknown clip.
    virtual double ClipLength(ClipHandle clip) const = 0;

    /// A voice is one audio source's main channel. Returns its id (1 or more; 0 if the device has
    /// no channel left, which is logged).
    virtual int CreateVoice() = 0;
    /// Stops the voice and its one-shots; the id is not valid afterwards.
    virtual void DestroyVoice(int voice) = 0;
    /// Starts the clip from its beginning, replacing what the voice played.
    virtual void Play(int voice, ClipHandle clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    /// True while the voice's clip sounds: a looping clip until stopped, another until its end.
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;  // 0 when muted
    /// Plays a clip once over whatever the voice plays, at that voice's volume (followed while it
    /// sounds, so muting the voice mutes its one-shots too) times `volume`.
    virtual void PlayOneShot(int voice, ClipHandle clip, float volume) = 0;
    /// How many one-shots started on this voice are still sounding (0 for an unknown voice).
    virtual int OneShotsPlaying(int voice) const {
        (void)voice;
        return 0;
    }
    /// Volumes are clamped to 0..1; every voice and one-shot is scaled by the master volume.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    /// Advances the device's idea of time (the silent device ends finished clips here).
    virtual void Tick(double seconds) = 0;

    /// A device that plays nothing but keeps the same state.
    static std::unique_ptr<AudioDevice> Silent();
};

}  // namespace zd
