/*
 * Sends each sound request to one of three audio sources and logs the effect and tool clips it
 * starts. The clip methods are thin: each hands its clip and its own name to PlayEffect, PlayLoop
 * or SetBackground, which find the source and deal with an unset clip or source. The main source
 * is looked up afresh on each use rather than stored. Awake publishes the instance; Start then
 * applies mute and volumes, chooses the music and only then starts it. The isSound flag carries
 * the mute state between the mute methods and Start.
 */
#include "game/core/sound_manager.h"

#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/core/corner_settings.h"
#include "platform/log.h"

namespace zd {
Ref<SoundManager> SoundManager::instance;

// The strings here are the names that callers by name must use, so renaming a C++ member alone
// leaves them valid, while changing a string breaks whoever still uses the old one. The two volume
// setters are not listed, so this table does not offer them by name.
void SoundManager::Describe(TypeBuilder<SoundManager>& t) {
    t.Field("inGameLoopAudioSource", &SoundManager::inGameLoopAudioSource)
        .Field("effectsAudioSource", &SoundManager::effectsAudioSource)
        .Field("isMultipleSounds", &SoundManager::isMultipleSounds)
        .Field("isSound", &SoundManager::isSound)
        .Field("buttonClickSound", &SoundManager::buttonClickSound)
        .Field("levelFailedSound", &SoundManager::levelFailedSound)
        .Field("levelSuccessSound", &SoundManager::levelSuccessSound)
        .Field("popUpSound", &SoundManager::popUpSound)
        .Field("dailyBonusSound", &SoundManager::dailyBonusSound)
        .Field("creamApplySound", &SoundManager::creamApplySound)
        .Field("showerSound", &SoundManager::showerSound)
        .Field("towelSound", &SoundManager::towelSound)
        .Field("soapSound", &SoundManager::soapSound)
        .Field("powderSound", &SoundManager::powderSound)
        .Field("menuBGSound", &SoundManager::menuBGSound)
        .Field("gameBGSound", &SoundManager::gameBGSound)
        .Field("endGameBGSound", &SoundManager::endGameBGSound)
        .Method("PlayButtonClickSound", &SoundManager::PlayButtonClickSound)
        .Method("PlayLevelFailedSound", &SoundManager::PlayLevelFailedSound)
        .Method("PlayLevelCompleteSound", &SoundManager::PlayLevelCompleteSound)
        .Method("PlayPopUpSound", &SoundManager::PlayPopUpSound)
        .Method("PlayDailyBonusSound", &SoundManager::PlayDailyBonusSound)
        .Method("PlayMenuBackgroundSound", &SoundManager::PlayMenuBackgroundSound)
        .Method("PlayBackgroundSound", &SoundManager::PlayBackgroundSound)
        .Method("PlayEndGameSound", &SoundManager::PlayEndGameSound)
        .Method("PlaySoapSound", &SoundManager::PlaySoapSound)
        .Method("PlayShowerSound", &SoundManager::PlayShowerSound)
        .Method("PlayTowelSound", &SoundManager::PlayTowelSound)
        .Method("PlayCreamApplySound", &SoundManager::PlayCreamApplySound)
        .Method("PlayPowderSound", &SoundManager::PlayPowderSound)
        .Method("StopInGameLoop", &SoundManager::StopInGameLoop)
        .Method("PlayMuteSound", &SoundManager::PlayMuteSound)
        .Method("PlayUnMuteSound", &SoundManager::PlayUnMuteSound);
}

SoundManager* SoundManager::Instance() {
    // While no manager is found the reference stays empty, so each call searches the scene again;
    // callers must be ready for null.
    if (!instance) instance = Ref<SoundManager>(Scene::Current().FindObjectOfType<SoundManager>());
    return instance.get();
}

void SoundManager::Awake() {
    // Replaces whatever was stored, so the last manager to wake is the one Instance hands out.
    instance = Ref<SoundManager>(this);
    Scene::Current().DontDestroyOnLoad(gameObject());
}

void SoundManager::Start() {
    AudioSource* main = MainSourceOrLog("start");
    // Mute follows isSound in both directions, so a PlayMuteSound call made before Start still
    // holds once the music begins.
    if (main) main->SetMute(!isSound);
    if (AudioSource* fx = effectsAudioSource.get()) fx->SetMute(!isSound);
    // Volumes come from the grown-ups' settings and are set before playback starts, so the first
    // notes already have the chosen loudness.
    SetMusicVolume(CornerSettings::MusicVolume());
    SetEffectsVolume(CornerSettings::EffectsVolume());
    // This only chooses the clip; the Play call below is what makes it heard.
    if (isMultipleSounds)
        PlayMenuBackgroundSound();
    else
        PlayBackgroundSound();
    // A source that is already playing is left alone, so its music is not started a second time.
    if (main && !main->isPlaying()) main->Play();
}

// Tells the sources apart by instance id, in component order. With sources 7 (loop), 8 (effects)
// and 9 on the object, 7 and 8 are passed over and 9 is returned. A further source placed before 9
// would become the music source instead.
AudioSource* SoundManager::mainSource() const {
    // The loop and effects sources may sit on this object too; neither is the main one.
    for (AudioSource* s : gameObject()->GetComponents<AudioSource>())
        if (s->GetInstanceID() != inGameLoopAudioSource.id() && s->GetInstanceID() != effectsAudioSource.id())
            return s;
    return nullptr;
}

AudioSource* SoundManager::effectsSource() const {
    if (AudioSource* fx = effectsAudioSource.get()) return fx;
    return mainSource();
}

void SoundManager::SetMusicVolume(float volume) {
    if (AudioSource* main = mainSource()) main->SetVolume(volume);
}

void SoundManager::SetEffectsVolume(float volume) {
    // With no source of their own the effects follow the music's volume.
    if (AudioSource* fx = effectsAudioSource.get()) fx->SetVolume(volume);
    // Tool loops take the effects' volume even when effects have no source of their own.
    if (AudioSource* loop = inGameLoopAudioSource.get()) loop->SetVolume(volume);
}

// Used where a missing main source means a request cannot be met; `operation` appears only in the
// error line, to show which call failed. The volume setter uses the quiet mainSource instead.
AudioSource* SoundManager::MainSourceOrLog(const char* operation) const {
    AudioSource* main = mainSource();
    if (!main)
        Log::Error(std::string("SoundManager.") + operation + ": object '" + name() +
                   "' has no audio source of its own; nothing is played");
    return main;
}

void SoundManager::PlayEffect(const AudioClipPtr& clip, const char* operation) {
    // An unset clip returns before any source is looked up, so it leaves no error line.
    if (!clip) return;
    AudioSource* fx = effectsAudioSource.get();
    if (!fx) fx = MainSourceOrLog(operation);
    if (fx) {
        fx->PlayOneShot(clip);
        LogPlayed(*clip, fx->mute());
    }
}

// Heard needs both an unmuted source and a master volume other than 0: a clip named "pop" on an
// unmuted source with the master at 0 logs "Sound pop (silent)".
void SoundManager::LogPlayed(const AudioClip& clip, bool sourceMuted) {
    // One line per clip started, so a headless round shows which taps answered and whether they
    // could be heard.
    const bool heard = !sourceMuted && AudioListener::volume() != 0;
    Log::Info("Sound " + clip.name + (heard ? "" : " (silent)"));
}

void SoundManager::SetBackground(const AudioClipPtr& clip, const char* operation) {
    // With no new clip the main source keeps the one it had.
    if (!clip) return;
    if (AudioSource* main = MainSourceOrLog(operation)) main->clip = clip;
}

void SoundManager::PlayLoop(const AudioClipPtr& clip, const char* operation) {
    AudioSource* loop = inGameLoopAudioSource.get();
    // The source is checked before the clip, so a missing loop source is reported even for a tool
    // that has no sound.
    if (!loop) {
        Log::Error(std::string("SoundManager.") + operation + ": inGameLoopAudioSource is not set on '" +
                   name() + "'; no tool sound is played");
        return;
    }
    // Stopping comes before the clip check, so a tool without a sound still silences the previous
    // tool's loop.
    loop->Stop();
    if (!clip) return;
    loop->clip = clip;
    loop->Play();
    LogPlayed(*clip, loop->mute());
}

void SoundManager::PlayButtonClickSound() {
    PlayEffect(buttonClickSound, "PlayButtonClickSound");
}
void SoundManager::PlayLevelFailedSound() {
    PlayEffect(levelFailedSound, "PlayLevelFailedSound");
}
// The clip behind this one is levelSuccessSound; the registered method name says "Complete".
void SoundManager::PlayLevelCompleteSound() {
    PlayEffect(levelSuccessSound, "PlayLevelCompleteSound");
}
void SoundManager::PlayPopUpSound() {
    PlayEffect(popUpSound, "PlayPopUpSound");
}
void SoundManager::PlayDailyBonusSound() {
    PlayEffect(dailyBonusSound, "PlayDailyBonusSound");
}

void SoundManager::PlayMenuBackgroundSound() {
    SetBackground(menuBGSound, "PlayMenuBackgroundSound");
}
void SoundManager::PlayBackgroundSound() {
    SetBackground(gameBGSound, "PlayBackgroundSound");
}
void SoundManager::PlayEndGameSound() {
    SetBackground(endGameBGSound, "PlayEndGameSound");
}

void SoundManager::PlaySoapSound() {
    PlayLoop(soapSound, "PlaySoapSound");
}
void SoundManager::PlayShowerSound() {
    PlayLoop(showerSound, "PlayShowerSound");
}
void SoundManager::PlayTowelSound() {
    PlayLoop(towelSound, "PlayTowelSound");
}
void SoundManager::PlayCreamApplySound() {
    PlayLoop(creamApplySound, "PlayCreamApplySound");
}
void SoundManager::PlayPowderSound() {
    PlayLoop(powderSound, "PlayPowderSound");
}

void SoundManager::StopInGameLoop() {
    if (AudioSource* loop = inGameLoopAudioSource.get())
        loop->Stop();
    else
        Log::Error("SoundManager.StopInGameLoop: inGameLoopAudioSource is not set on '" + name() + "'");
}

// The flag is stored before the sources are looked up, so the choice is remembered even when there
// is no main source. The loop source's mute is not changed here.
void SoundManager::PlayMuteSound() {
    isSound = false;
    if (AudioSource* main = MainSourceOrLog("PlayMuteSound")) main->SetMute(true);
    if (AudioSource* fx = effectsAudioSource.get()) fx->SetMute(true);
}

void SoundManager::PlayUnMuteSound() {
    isSound = true;
    if (AudioSource* main = MainSourceOrLog("PlayUnMuteSound")) main->SetMute(false);
    if (AudioSource* fx = effectsAudioSource.get()) fx->SetMute(false);
}

}  // namespace zd
