/*
 * Connects audio components to the platform's audio device. Each AudioSource holds a voice number
 * obtained from the device in AudioSystem and passes it along with its calls, with -1 meaning no
 * voice. The device starts as a silent one and is never null, so sources need no check for it.
 * Voice numbers belong to the device that issued them, so set the device before sources awake.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace zd {

AudioSystem::AudioSystem() : device_(AudioDevice::Silent()) {}
AudioSystem::~AudioSystem() = default;
void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (device) device_ = std::move(device);
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute_)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    voice_ = Engine::Get().audio.device().CreateVoice();
    ApplyVolume();
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (voice_ >= 0) Engine::Get().audio.device().DestroyVoice(voice_);
    voice_ = -1;
}

void AudioSource::ApplyVolume() {
    // Muting sends 0 but leaves `volume` untouched, so unmuting restores the earlier level.
    if (voice_ >= 0) Engine::Get().audio.device().SetVoiceVolume(voice_, mute_ ? 0.0f : volume);
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

void AudioSource::SetVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::Play() {
    // Covers a source played before Awake or after OnDestroy, when it holds no voice.
    if (voice_ < 0) voice_ = Engine::Get().audio.device().CreateVoice();
    ApplyVolume();
    if (!clip) {
        // Playing without a clip silences the main voice, and playingClip_ keeps the last clip
        // that started.
        Stop();
        return;
    }
    playingClip_ = clip;
    Engine::Get().audio.device().Play(voice_, clip->handle, loop);
}

void AudioSource::Stop() {
    if (voice_ >= 0) Engine::Get().audio.device().Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && Engine::Get().audio.device().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) return;
    if (voice_ < 0) voice_ = Engine::Get().audio.device().CreateVoice();
    lastOneShot_ = c;
    // While muted the one-shot is still started, at volume 0. Otherwise the factors multiply: 0.5
    // with a scale of 0.5 plays at 0.25.
    Engine::Get().audio.device().PlayOneShot(voice_, c->handle, (mute_ ? 0.0f : volume) * volumeScale);
}

float AudioListener::volume() {
    return Engine::Get().audio.device().MasterVolume();
}
void AudioListener::SetVolume(float v) {
    Engine::Get().audio.device().SetMasterVolume(std::clamp(v, 0.0f, 1.0f));
}

}  // namespace zd
