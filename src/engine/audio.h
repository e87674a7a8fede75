#pragma once
// Sound: clips, audio sources (a main voice, looping or not, muted or not, plus one-shots over it)
// and the master volume. The platform device plays them; the headless device keeps the same state.
#include <memory>
#include <string>

#include "engine/component.h"
#include "platform/audio_device.h"

namespace zd {

class AudioClip {
  public:
    std::string name;
    ClipHandle handle = 0;
    double length = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioSystem {
  public:
    AudioSystem();
    ~AudioSystem();
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

  private:
    std::unique_ptr<AudioDevice> device_;
};

class AudioSource : public Component {
    ZD_COMPONENT("AudioSource")
  public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    bool mute() const { return mute_; }
    void SetMute(bool m);
    /// Sets `volume` (clamped to 0..1) and applies it to what plays now.
    void SetVolume(float v);
    void Play();
    void Stop();
    bool isPlaying() const;
    /// Plays `c` once over whatever this source plays (ignores a missing clip).
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1);
    /// The clip that last started on the main voice (tests check what plays).
    const AudioClipPtr& playingClip() const { return playingClip_; }
    const AudioClipPtr& lastOneShot() const { return lastOneShot_; }

    static void Describe(TypeBuilder<AudioSource>& t);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ApplyVolume();
    int voice_ = -1;
    bool mute_ = false;
    AudioClipPtr playingClip_;
    AudioClipPtr lastOneShot_;
};

class AudioListener {
  public:
    /// The master volume, 0..1.
    static float volume();
    static void SetVolume(float v);
};

}  // namespace zd
