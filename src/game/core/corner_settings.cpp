/*
 * Reads and writes the grown-up's settings and carries out the progress reset. Readers swap a bad
 * value for the default with a warning and leave the store untouched. The volume setters pull a
 * value into range, while the break setter refuses one that is not a choice. The reset deletes
 * whatever KeptByReset does not claim and then flushes, which the setters do not do.
 */
#include "game/core/corner_settings.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/engine.h"
#include "engine/settings.h"
#include "game/core/game_identity.h"
#include "game/core/menu_scripts.h"
#include "game/core/round_store.h"
#include "platform/log.h"

namespace zd {
namespace {

constexpr const char* kCornerPrefix = "corner";

// One line per key and bad value, however often the game reads it.
void WarnBad(const std::string& key, const std::string& shown, const std::string& used) {
    static std::set<std::string> warned;
    if (warned.insert(key + "=" + shown).second)
        Log::Warning("settings: \"" + key + "\" holds " + shown + ", which is not one of its values; using " +
                     used);
}

float Volume(const char* key) {
    const float v = Settings::GetFloat(key, 1.0f);
    // A stored 0.3 is in range and comes back as it is; rounding to steps happens only when a
    // volume is set.
    if (std::isfinite(v) && v >= 0 && v <= 1) return v;
    WarnBad(key, std::to_string(v), "1");
    return 1;
}

float Clamped(float v) {
    if (!std::isfinite(v)) return 1;
    // Clamps, then rounds to the nearest step: 0.6 / 0.25 is 2.4, which rounds to 2 and gives 0.5,
    // and 1.7 gives 1.
    return std::round(std::clamp(v, 0.0f, 1.0f) / CornerSettings::kVolumeStep) * CornerSettings::kVolumeStep;
}

}  // namespace

float CornerSettings::MusicVolume() {
    return Volume(kMusicVolume);
}
float CornerSettings::EffectsVolume() {
    return Volume(kEffectsVolume);
}

bool CornerSettings::AdvertsOff() {
    const int v = Settings::GetInt(kAdvertsOff, 0);
    if (v == 0 || v == 1) return v == 1;
    WarnBad(kAdvertsOff, std::to_string(v), "0 (adverts on)");
    return false;
}

bool CornerSettings::IsBreakChoice(int minutes) {
    return minutes == 0 || minutes == 15 || minutes == 30 || minutes == 60;
}

int CornerSettings::BreakMinutes() {
    const int v = Settings::GetInt(kBreakMinutes, 0);
    if (IsBreakChoice(v)) return v;
    WarnBad(kBreakMinutes, std::to_string(v), "0 (no reminder)");
    return 0;
}

void CornerSettings::SetMusicVolume(float volume) {
    Settings::SetFloat(kMusicVolume, Clamped(volume));
}
void CornerSettings::SetEffectsVolume(float volume) {
    Settings::SetFloat(kEffectsVolume, Clamped(volume));
}
void CornerSettings::SetAdvertsOff(bool off) {
    Settings::SetInt(kAdvertsOff, off ? 1 : 0);
}

void CornerSettings::SetBreakMinutes(int minutes) {
    if (!IsBreakChoice(minutes)) {
        Log::Error("CornerSettings: " + std::to_string(minutes) +
                   " minutes is not a reminder choice (0, 15, 30, 60); it is not kept");
        return;
    }
    Settings::SetInt(kBreakMinutes, minutes);
}

bool CornerSettings::KeptByReset(const std::string& key) {
    // The search from position 0 matches only at the start of the key, so a new setting survives a
    // reset if its key begins with "corner".
    return key.rfind(kCornerPrefix, 0) == 0 || key == kPhotoNumberKey || key == RoundStore::kKey ||
           key == MenuScripts::kSoundKey;
}

int CornerSettings::ResetProgress() {
    // Every lock, running reward and gift lives under keys the game makes per item, so a fresh
    // start is every key but the few that are hers or the grown-up's.
    std::vector<std::string> gone;
    // The keys are gathered first, so nothing is deleted from the store while its values are being
    // walked.
    for (const auto& [key, value] : Engine::Get().settings.values())
        if (!KeptByReset(key)) gone.push_back(key);
    for (const std::string& key : gone) Settings::DeleteKey(key);
    Settings::Flush();
    // Counted after the deletions, so code that sees a new count finds the old entries already
    // gone.
    ++resets_;
    Log::Info("CornerSettings: progress reset (" + std::to_string(gone.size()) +
              " entries forgotten; photos and settings kept)");
    return static_cast<int>(gone.size());
}

}  // namespace zd
