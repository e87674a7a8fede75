#pragma once
// The game's one sound service. Its own audio source (the main source, on its object) plays the
// background music; `effectsAudioSource` plays every short effect (the main source when none is set)
// and `inGameLoopAudioSource` the washing tools' loops, so a tool sound can start and stop without
// touching the music. Music and effects each have their own volume, as a grown-up set them. Panels'
// buttons call its operations by name. Muting here silences music and effects; the player's sound
// switches use the master volume.
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class SoundManager : public Component {
    ZD_COMPONENT("SoundManager")
  public:
    /// The service handed out by Instance; set when a SoundManager is created.
    static Ref<SoundManager> instance;

    Ref<AudioSource> inGameLoopAudioSource;
    Ref<AudioSource> effectsAudioSource;
    bool isMultipleSounds = false;
    bool isSound = true;
    AudioClipPtr buttonClickSound;
    AudioClipPtr levelFailedSound;
    AudioClipPtr levelSuccessSound;
    AudioClipPtr popUpSound;
    AudioClipPtr dailyBonusSound;
    AudioClipPtr creamApplySound;
    AudioClipPtr showerSound;
    AudioClipPtr towelSound;
    AudioClipPtr soapSound;
    AudioClipPtr powderSound;
    AudioClipPtr menuBGSound;
    AudioClipPtr gameBGSound;
    AudioClipPtr endGameBGSound;

    /// The stored service, else the first SoundManager in the scene (then stored); null if there is
    /// none. Never creates one.
    static SoundManager* Instance();

    // Each plays its clip once on the main source over whatever it plays; a missing clip does nothing.
    void PlayButtonClickSound();
    void PlayLevelFailedSound();
    void PlayLevelCompleteSound();
    void PlayPopUpSound();
    void PlayDailyBonusSound();

    // Each makes its clip the main source's clip (if set) without starting or restarting playback.
    void PlayMenuBackgroundSound();
    void PlayBackgroundSound();
    void PlayEndGameSound();

    // Each stops the loop source, then (if its clip is set) plays that clip on it.
    void PlaySoapSound();
    void PlayShowerSound();
    void PlayTowelSound();
    void PlayCreamApplySound();
    void PlayPowderSound();
    void StopInGameLoop();

    void PlayMuteSound();
    void PlayUnMuteSound();

    /// The music's volume and the effects' (tool loops included), 0..1; applied at once, not kept.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);

    /// The main source: the first audio source on this object that is not the loop source. Null (and
    /// an error line from the caller) when the object has none.
    AudioSource* mainSource() const;
    /// Where effects play: `effectsAudioSource`, else the main source.
    AudioSource* effectsSource() const;

    static void Describe(TypeBuilder<SoundManager>& t);

  protected:
    void Awake() override;
    void Start() override;

  private:
    AudioSource* MainSourceOrLog(const char* operation) const;
    void PlayEffect(const AudioClipPtr& clip, const char* operation);
    void SetBackground(const AudioClipPtr& clip, const char* operation);
    void PlayLoop(const AudioClipPtr& clip, const char* operation);
    static void LogPlayed(const AudioClip& clip, bool sourceMuted);
};

}  // namespace zd
