/*
 * Simulates voices and one-shot sounds with tables and timers instead of output. LoadClip keeps
 * only a clip's length, and Tick uses the lengths to end what plays; between Ticks no time passes.
 * Voices and clips are numbered from 1 and numbers are not reused, so 0 can stand for a failed
 * load. Commands given an unknown voice or clip log an error and change nothing, while the queries
 * answer quietly with false or zero.
 */
#include <map>
#include <vector>

#include "platform/audio_device.h"
#include "platform/audio_volume.h"
#include "platform/clip_info.h"
#include "platform/log.h"

namespace zd {
namespace {

// The headless sound device: plays nothing but keeps every voice's state, so tests can check what plays.
class SilentAudio : public AudioDevice {
  public:
    ClipHandle LoadClip(const std::string& path) override {
        double length = 0;
        std::string error;
        if (!ReadClipLength(path, length, &error)) {
            Log::Error("cannot load sound clip " + error);
            return 0;
        }
        // Each load gets a new handle, even for a path loaded before.
        clips_[nextClip_] = length;
        return nextClip_++;
    }

    double ClipLength(ClipHandle clip) const override {
        auto it = clips_.find(clip);
        return it == clips_.end() ? 0.0 : it->second;
    }

    int CreateVoice() override {
        voices_[nextVoice_] = Voice{};
        return nextVoice_++;
    }

    void DestroyVoice(int voice) override {
        if (!Find(voice, "DestroyVoice")) return;
        voices_.erase(voice);
        // One-shots refer to their voice by number, so they have to end with it.
        std::erase_if(oneShots_, [voice](const OneShot& s) { return s.voice == voice; });
    }

    void Play(int voice, ClipHandle clip, bool loop) override {
        Voice* v = Find(voice, "Play");
        if (!v || !KnownClip(clip, "Play")) return;
        v->clip = clip;
        v->loop = loop;
        v->playing = true;
        v->position = 0;
    }

    void Stop(int voice) override {
        // One-shots started on the voice play on.
        if (Voice* v = Find(voice, "Stop")) v->playing = false;
    }

    bool IsPlaying(int voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && it->second.playing;
    }

    void SetVoiceVolume(int voice, float volume) override {
        if (Voice* v = Find(voice, "SetVoiceVolume")) v->volume = ClampVolume(volume);
    }

    void PlayOneShot(int voice, ClipHandle clip, float volume) override {
        if (!Find(voice, "PlayOneShot") || !KnownClip(clip, "PlayOneShot")) return;
        // Each one-shot carries its own time left, so several can overlap on one voice without
        // touching the clip that Play started there.
        oneShots_.push_back({voice, ClampVolume(volume), ClipLength(clip)});
    }

    int OneShotsPlaying(int voice) const override {
        int n = 0;
        for (const OneShot& s : oneShots_) n += s.voice == voice;
        return n;
    }

    void SetMasterVolume(float volume) override { master_ = ClampVolume(volume); }
    float MasterVolume() const override { return master_; }

    void Tick(double seconds) override {
        // Written this way round, the test also turns away NaN, which would spoil the timers.
        if (!(seconds > 0.0)) return;
        // A clip counts as playing until time has run up to its end, as on a real device the
        // mixer still holds it until then.
        for (auto& [id, v] : voices_) {
            // A looping voice keeps no time and plays until it is stopped, destroyed or given a
            // new clip. Otherwise a 1.0 s clip ticked by 0.4 reaches 0.4, 0.8 and 1.2, and ends on
            // the third Tick.
            if (!v.playing || v.loop) continue;
            v.position += seconds;
            if (v.position >= ClipLength(v.clip)) v.playing = false;
        }
        for (OneShot& s : oneShots_) s.remaining -= seconds;
        std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0; });
    }

  private:
    struct Voice {
        ClipHandle clip = 0;
        bool loop = false;
        bool playing = false;
        double position = 0;
        float volume = 1.0f;
    };
    struct OneShot {
        int voice;
        float volume;
        double remaining;
    };

    // The pointer stays good until that voice is erased, as map nodes do not move. `call` only
    // names the caller in the log line.
    Voice* Find(int voice, const char* call) {
        auto it = voices_.find(voice);
        if (it != voices_.end()) return &it->second;
        Log::Error(std::string("audio ") + call + ": no voice " + std::to_string(voice));
        return nullptr;
    }

    bool KnownClip(ClipHandle clip, const char* call) const {
        if (clips_.count(clip)) return true;
        Log::Error(std::string("audio ") + call + ": no sound clip " + std::to_string(clip));
        return false;
    }

    std::map<ClipHandle, double> clips_;
    std::map<int, Voice> voices_;
    std::vector<OneShot> oneShots_;
    ClipHandle nextClip_ = 1;
    int nextVoice_ = 1;
    float master_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Silent() {
    return std::make_unique<SilentAudio>();
}

}  // namespace zd
