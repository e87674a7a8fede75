#pragma once
// What a grown-up sets in the grown-ups' corner, each kept in the settings store under its own key
// with its type. A missing key reads as its default; a value of the wrong type or out of its range
// reads as the default too, with one warning line per key, and stays stored as it was until the
// grown-up sets it again.
#include <string>

namespace zd {

class CornerSettings {
  public:
    static constexpr const char* kMusicVolume = "cornerMusicVolume";      // float 0..1, default 1
    static constexpr const char* kEffectsVolume = "cornerEffectsVolume";  // float 0..1, default 1
    static constexpr const char* kAdvertsOff = "cornerAdvertsOff";        // int 0 or 1, default 0
    static constexpr const char* kBreakMinutes = "cornerBreakMinutes";    // int 0, 15, 30 or 60; default 0
    /// The steps the volume buttons move by.
    static constexpr float kVolumeStep = 0.25f;

    static float MusicVolume();
    static float EffectsVolume();
    static bool AdvertsOff();
    /// Minutes of play before the break screen; 0 = no reminder.
    static int BreakMinutes();
    static bool IsBreakChoice(int minutes);

    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static void SetAdvertsOff(bool off);
    /// Refuses (and logs) a value that is not a choice.
    static void SetBreakMinutes(int minutes);

    /// Back to a fresh start: every unlock, running reward and the daily bonus forgotten. Kept: what
    /// she made (the photos' running number, so no photo is ever written over, and the round in
    /// progress), the sound switch and these settings. Returns how many entries were removed.
    static int ResetProgress();
    /// How many resets this run has made (a check that remembers unlocks forgets them then).
    static int resets() { return resets_; }
    /// Whether a reset keeps the entry.
    static bool KeptByReset(const std::string& key);

  private:
    static inline int resets_ = 0;
};

}  // namespace zd
