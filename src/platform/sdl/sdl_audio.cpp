#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/audio_volume.h"
#include "platform/clip_info.h"
#include "platform/log.h"
#include "platform/sdl/sdl_clip_decoder.h"

namespace zd {
namespace {

// The game's clips are all made at 22,050 Hz, mono. Opened in their format, the mixer keeps each as
// it is made, instead of a copy at 44.1 kHz stereo four times its size; the system's sound server
// resamples for the device. Half the frames per chunk keep the 23 ms from a tap to its sound.
constexpr int kFrequency = 22050;
constexpr int kChannels = 1;
constexpr int kChunkFrames = 512;
constexpr int kInitialMixerChannels = 16;

// SDL_mixer keeps one global output, so only one device may own it at a time.
bool gDeviceOpen = false;

class SdlAudio : public AudioDevice {
  public:
    SdlAudio() {
        // The mixer may have opened with another rate or channel count than was asked for.
        // LoadClip needs the real values, since loaded chunks are converted to the output format.
        Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialMixerChannels)));
    }

    ~SdlAudio() override {
        Mix_HaltChannel(-1);
        decoder_.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gDeviceOpen = false;
    }

    // The length comes from the file's headers; the conversion to the mixer's format runs on the
    // decoder's thread, so start-up does not wait for every clip.
    ClipHandle LoadClip(const std::string& path) override {
        double seconds = 0;
        std::string why;
        if (!ReadClipLength(path, seconds, &why)) {
            Log::Error("cannot load sound clip " + path + ": " + why);
            return 0;
        }
        clips_[nextClip_] = {decoder_->Add(path), seconds};
        return nextClip_++;
    }

    double ClipLength(ClipHandle clip) const override {
        auto it = clips_.find(clip);
        return it == clips_.end() ? 0.0 : it->second.length;
    }

    // The voice keeps its channel even while silent, so Play needs no search. Returns 0, which is
    // no voice's handle, when no channel can be had.
    int CreateVoice() override {
        const int channel = AcquireChannel();
        if (channel < 0) return 0;
        channels_[channel] = {Use::Voice, nextVoice_, 1.0f};
        voices_[nextVoice_] = {channel, 1.0f};
        // Must follow both entries above, which it reads; a reused channel would otherwise keep
        // the mixer volume of its last holder.
        ApplyVolume(channel);
        return nextVoice_++;
    }

    void DestroyVoice(int voice) override {
        if (!FindVoice(voice, "DestroyVoice")) return;
        // Goes through the whole table because the voice's running one-shots sit on other channels
        // and must stop with it.
        for (size_t ch = 0; ch < channels_.size(); ++ch) {
            if (channels_[ch].use != Use::Free && channels_[ch].voice == voice) {
                Mix_HaltChannel(static_cast<int>(ch));
                channels_[ch] = {};
            }
        }
        voices_.erase(voice);
    }

    // A clip still being converted starts as soon as it is ready (music a few frames late rather
    // than a first frame that waits for it); the voice counts as playing meanwhile.
    void Play(int voice, ClipHandle clip, bool loop) override {
        Voice* v = FindVoice(voice, "Play");
        const Clip* c = FindClip(clip, "Play");
        if (!v || !c) return;
        v->waiting = 0;
        if (!decoder_->Ready(c->decoded)) {
            Mix_HaltChannel(v->channel);
            v->waiting = clip;
            v->waitingLoop = loop;
            return;
        }
        Mix_Chunk* chunk = decoder_->Get(c->decoded);
        if (!chunk) return;
        if (Mix_PlayChannel(v->channel, chunk, loop ? -1 : 0) < 0)
            Log::Error(std::string("audio Play: ") + Mix_GetError());
    }

    void Stop(int voice) override {
        if (Voice* v = FindVoice(voice, "Stop")) {
            v->waiting = 0;
            Mix_HaltChannel(v->channel);
        }
    }

    bool IsPlaying(int voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && (it->second.waiting != 0 || Mix_Playing(it->second.channel) != 0);
    }

    void SetVoiceVolume(int voice, float volume) override {
        Voice* v = FindVoice(voice, "SetVoiceVolume");
        if (!v) return;
        v->volume = ClampVolume(volume);
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (channels_[ch].use != Use::Free && channels_[ch].voice == voice)
                ApplyVolume(static_cast<int>(ch));
    }

    void PlayOneShot(int voice, ClipHandle clip, float volume) override {
        const Voice* v = FindVoice(voice, "PlayOneShot");
        const Clip* c = FindClip(clip, "PlayOneShot");
        if (!v || !c) return;
        Mix_Chunk* chunk = decoder_->Get(c->decoded);  // a click is short: converted now if need be
        if (!chunk) return;
        const int channel = AcquireChannel();
        if (channel < 0) return;
        channels_[channel] = {Use::OneShot, voice, ClampVolume(volume)};
        ApplyVolume(channel);
        if (Mix_PlayChannel(channel, chunk, 0) < 0) {
            Log::Error(std::string("audio PlayOneShot: ") + Mix_GetError());
            channels_[channel] = {};
        }
    }

    int OneShotsPlaying(int voice) const override {
        int n = 0;
        // Asks the mixer as well as the table, so a one-shot that ended since the last Tick is not
        // counted.
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            n += channels_[ch].use == Use::OneShot && channels_[ch].voice == voice &&
                 Mix_Playing(static_cast<int>(ch));
        return n;
    }

    void SetMasterVolume(float volume) override {
        master_ = ClampVolume(volume);
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (channels_[ch].use != Use::Free) ApplyVolume(static_cast<int>(ch));
    }

    float MasterVolume() const override { return master_; }

    // The mixer keeps time on its own thread; here finished one-shots give their channels back.
    void Tick(double) override {
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (channels_[ch].use == Use::OneShot && !Mix_Playing(static_cast<int>(ch))) channels_[ch] = {};
        for (auto& [id, v] : voices_)
            if (v.waiting)
                if (const Clip* c = FindClip(v.waiting, "Play"); !c || decoder_->Ready(c->decoded))
                    Play(id, v.waiting, v.waitingLoop);
    }

  private:
    enum class Use { Free, Voice, OneShot };
    struct ChannelUse {
        Use use = Use::Free;
        int voice = 0;            // the voice it belongs to
        float shotVolume = 1.0f;  // a one-shot's own scale on top of its voice's volume
    };
    struct Voice {
        int channel;
        float volume;
        ClipHandle waiting = 0;  // played while still being converted: starts once it is ready
        bool waitingLoop = false;
    };
    struct Clip {
        size_t decoded;  // the decoder's index
        double length;
    };

    // A free mixer channel (a finished one-shot's counts as free); grows the mixer when all are taken.
    int AcquireChannel() {
        // A voice's channel is passed over even when nothing plays on it. The caller must record
        // its use before the next call, or the same channel is handed out again.
        for (size_t ch = 0; ch < channels_.size(); ++ch) {
            const ChannelUse& c = channels_[ch];
            if (c.use == Use::Free || (c.use == Use::OneShot && !Mix_Playing(static_cast<int>(ch))))
                return static_cast<int>(ch);
        }
        const int before = static_cast<int>(channels_.size());
        // With 16 channels all taken this asks for 32, and index 16, the first new one, is
        // returned. channels_ must grow by the same amount to stay in step with the mixer.
        const int now = Mix_AllocateChannels(before * 2);
        if (now <= before) {
            Log::Error("audio: cannot add mixer channels");
            return -1;
        }
        channels_.resize(static_cast<size_t>(now));
        return before;
    }

    void ApplyVolume(int channel) {
        const ChannelUse& c = channels_[channel];
        auto v = voices_.find(c.voice);
        const float voiceVolume = v == voices_.end() ? 1.0f : v->second.volume;
        const float scale = c.use == Use::OneShot ? c.shotVolume : 1.0f;
        // The mixer takes 0 to 128: voice 0.5, one-shot 0.5 and master 1.0 give 32.
        Mix_Volume(channel, static_cast<int>(std::lround(voiceVolume * scale * master_ * MIX_MAX_VOLUME)));
    }

    // The pointer leads into the map and holds until that voice is erased; adding other voices
    // does not move it.
    Voice* FindVoice(int voice, const char* call) {
        auto it = voices_.find(voice);
        if (it != voices_.end()) return &it->second;
        Log::Error(std::string("audio ") + call + ": no voice " + std::to_string(voice));
        return nullptr;
    }

    const Clip* FindClip(ClipHandle clip, const char* call) const {
        auto it = clips_.find(clip);
        if (it != clips_.end()) return &it->second;
        Log::Error(std::string("audio ") + call + ": no sound clip " + std::to_string(clip));
        return nullptr;
    }

    int frequency_ = kFrequency;
    Uint16 format_ = MIX_DEFAULT_FORMAT;
    int outputChannels_ = kChannels;
    std::vector<ChannelUse> channels_;
    std::map<int, Voice> voices_;
    std::map<ClipHandle, Clip> clips_;
    std::unique_ptr<SdlClipDecoder> decoder_ = std::make_unique<SdlClipDecoder>();
    ClipHandle nextClip_ = 1;
    int nextVoice_ = 1;
    float master_ = 1.0f;
};

std::unique_ptr<AudioDevice> Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return nullptr;
}

}  // namespace

std::unique_ptr<AudioDevice> CreateSdlAudio(std::string* error) {
    if (gDeviceOpen) return Fail(error, "the sound output is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Fail(error, std::string("no sound device: ") + SDL_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        // The text is copied before the subsystem shuts down, which could change the mixer's error
        // message.
        std::string reason = std::string("cannot open the sound output: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Fail(error, reason);
    }
    // WAV needs no decoder library; Ogg clips load only when one is there.
    if (!(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG))
        Log::Warning(std::string("audio: no Ogg decoder (") + Mix_GetError() + "); only WAV clips will load");
    gDeviceOpen = true;
    return std::make_unique<SdlAudio>();
}

}  // namespace zd
