/*
 * Runs the sound service in a small scene and checks which audio source plays which clip. The main
 * source carries the music and, where the scene gives no separate effects source, the one-shot
 * effects too; a second source carries the looping tool sounds. The service takes up its starting
 * state on the first frame, so tests that change that state set the fields before calling
 * `Frames(1)`. Results are read back from the sources' clips, mute flags and volumes, and from the
 * log, which names the clips started by effects and tool loops.
 */
#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/settings.h"
#include "game/core/corner_settings.h"
#include "game/game_fixture.h"
#include "game/game_types.h"
#include "platform/test_files.h"

namespace zd {
namespace {

// The sound object of the scene: a looping main source, the service, and a second object holding
// the tool-loop source. Clips are short silent WAV files in a scratch resource folder.
constexpr const char* kScene = R"({"objects": [
  {"name": "SoundManager", "components": [
    {"type": "AudioSource", "fields": {"loop": true}},
    {"type": "SoundManager", "fields": {
      "inGameLoopAudioSource": {"ref": 2}, "isMultipleSounds": true,
      "buttonClickSound": "click", "popUpSound": "popup", "menuBGSound": "menu", "gameBGSound": "game",
      "endGameBGSound": "end", "soapSound": "soap", "showerSound": "shower", "creamApplySound": "cream"}}]},
  {"name": "ToolLoop", "components": [{"type": "AudioSource", "id": 2, "fields": {"loop": true}}]}
]})";

// Resource roots belong to the engine and outlast a test, so they are saved before the first
// Reload replaces them and put back at the end. `sm`, `main` and `loop` point into the loaded
// scene and are fetched again by each Reload; copies taken before one must not be used after it.
class SoundManagerTest : public test::GameTest {
  protected:
    void SetUp() override {
        savedRoots_ = Engine::Get().resources.roots();
        // The files are written before Reload, so they exist when the scene that names them is
        // loaded.
        for (const char* clip : {"click", "popup", "menu", "game", "end", "soap", "shower", "cream"})
            test::WriteWav(dir_, std::string(clip) + ".wav", 1.0);
        Reload();
    }
    // A fresh engine with the scene loaded, before its first frame.
    void Reload() {
        GameTest::SetUp();
        RegisterGameTypes();
        Engine::Get().resources.SetRoots({dir_.path().string()});
        Load(kScene);
        sm = Scene::Current().FindObjectOfType<SoundManager>();
        ASSERT_NE(sm, nullptr);
        main = sm->mainSource();
        loop = sm->inGameLoopAudioSource.get();
        ASSERT_TRUE(main && loop && main != loop);
        // Cleared last, so that tests can count log entries without those of the loading.
        Log::Clear();
    }
    void TearDown() override { Engine::Get().resources.SetRoots(savedRoots_); }

    // Goes by the method's name through the type registry, so a method that is not registered
    // under that name fails here even if it exists in C++.
    void Call(const char* method) { TypeRegistry::Get().Call(*sm, method); }

    test::TempDir dir_;
    std::vector<std::string> savedRoots_;
    SoundManager* sm = nullptr;
    AudioSource* main = nullptr;
    AudioSource* loop = nullptr;
};

TEST_F(SoundManagerTest, FirstFrameStartsTheChosenBackgroundAndTheServiceOutlivesSceneLoads) {
    for (bool multiple : {true, false}) {
        SCOPED_TRACE(multiple ? "menu music" : "game music");
        Reload();
        // The choice is read on the first frame, so it has to be set between Reload and
        // `Frames(1)`; this is also why each pass needs a scene of its own.
        sm->isMultipleSounds = multiple;
        Frames(1);
        EXPECT_TRUE(main->isPlaying());
        EXPECT_EQ(main->playingClip(), multiple ? sm->menuBGSound : sm->gameBGSound);
        EXPECT_FALSE(main->mute());
        EXPECT_FALSE(loop->isPlaying());
    }
    // `sm` is the service of the second pass. It has to survive the unloading as the same object,
    // not be replaced by a new one.
    Scene::Current().UnloadNonPersistent();
    EXPECT_EQ(SoundManager::Instance(), sm);
    SoundManager::instance.reset();
    EXPECT_EQ(SoundManager::Instance(), sm);  // found in the scene again
}

TEST_F(SoundManagerTest, MutedStartKeepsClicksSilentUntilUnmuted) {
    sm->isSound = false;
    Frames(1);
    EXPECT_TRUE(main->mute());
    EXPECT_TRUE(main->isPlaying());  // the music runs, silently
    Call("PlayButtonClickSound");
    // Muting does not hold the effect back: the source still takes the one-shot and its mute flag
    // keeps it silent.
    EXPECT_EQ(main->lastOneShot(), sm->buttonClickSound);
    EXPECT_TRUE(main->mute());
    Call("PlayUnMuteSound");
    EXPECT_TRUE(sm->isSound);
    EXPECT_FALSE(main->mute());

    // The tool loop is started while sound is on, so the mute that follows meets two playing
    // sources and may change the main one alone.
    Call("PlayShowerSound");
    Call("PlayMuteSound");
    EXPECT_FALSE(sm->isSound);
    EXPECT_TRUE(main->mute());
    EXPECT_FALSE(loop->mute());  // the tool loop is not the service's to mute
}

TEST_F(SoundManagerTest, ToolLoopsReplaceEachOtherOnTheLoopSourceOnly) {
    Frames(1);
    Call("PlayShowerSound");
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->playingClip(), sm->showerSound);
    Call("PlaySoapSound");
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loop->playingClip(), sm->soapSound);
    // The music shares no state with the tool loops: two of them have come and gone on the other
    // source, and it still plays its own clip.
    EXPECT_EQ(main->playingClip(), sm->menuBGSound);
    EXPECT_TRUE(main->isPlaying());

    Call("StopInGameLoop");
    EXPECT_FALSE(loop->isPlaying());
}

// The scene names no towel or powder clip. Cream is started first in each pass so that there is a
// loop to stop; without it a silent source would prove nothing.
TEST_F(SoundManagerTest, ALoopWithoutItsClipStopsTheLoopAndStaysSilent) {
    Frames(1);
    for (const char* op : {"PlayTowelSound", "PlayPowderSound"}) {
        SCOPED_TRACE(op);
        Call("PlayCreamApplySound");
        ASSERT_TRUE(loop->isPlaying());
        Call(op);
        // Many frames are run, so a loop that came back later would be noticed too.
        Frames(120);
        EXPECT_FALSE(loop->isPlaying());
    }
    // The log names each clip started, once, and nothing for the missing ones.
    ASSERT_EQ(Log::Entries().size(), 2u);
    // The two entries are the cream loop of each pass. The menu music started by the first frame
    // is not among them.
    for (const LogEntry& e : Log::Entries()) {
        EXPECT_EQ(e.level, LogLevel::Info);
        EXPECT_EQ(e.text, "Sound " + sm->creamApplySound->name);
    }
}

// `clip` is what the source is set to play next and `playingClip` is what it has started. Choosing
// a background changes the first and leaves the second, whether the source is running or, as
// further down, stopped.
TEST_F(SoundManagerTest, BackgroundChoiceReplacesTheClipWithoutStartingIt) {
    Frames(1);
    Call("PlayEndGameSound");
    EXPECT_EQ(main->clip, sm->endGameBGSound);
    EXPECT_EQ(main->playingClip(), sm->menuBGSound);  // not restarted

    main->Stop();
    Call("PlayBackgroundSound");
    EXPECT_EQ(main->clip, sm->gameBGSound);
    EXPECT_FALSE(main->isPlaying());

    sm->menuBGSound = nullptr;  // a missing clip leaves the current one
    Call("PlayMenuBackgroundSound");
    EXPECT_EQ(main->clip, sm->gameBGSound);
}

TEST_F(SoundManagerTest, EffectsPlayOnceOverTheMusicAndMissingOnesDoNothing) {
    Frames(1);
    Call("PlayPopUpSound");
    EXPECT_EQ(main->lastOneShot(), sm->popUpSound);
    EXPECT_EQ(main->playingClip(), sm->menuBGSound);

    // With this clip taken away, none of the four calls below has one, as the scene never names
    // the other three. The pop-up therefore stays the last one-shot.
    sm->buttonClickSound = nullptr;
    for (const char* op :
         {"PlayButtonClickSound", "PlayLevelFailedSound", "PlayLevelCompleteSound", "PlayDailyBonusSound"})
        Call(op);
    EXPECT_EQ(main->lastOneShot(), sm->popUpSound);
    ASSERT_EQ(Log::Entries().size(), 1u) << "the missing clips log nothing";
    EXPECT_EQ(Log::Entries()[0].text, "Sound " + sm->popUpSound->name);

    // The master volume is static and not part of the scene, so it is put back right after the
    // call, before the check.
    AudioListener::SetVolume(0);
    Call("PlayPopUpSound");
    AudioListener::SetVolume(1);
    EXPECT_EQ(Log::Entries().back().text, "Sound " + sm->popUpSound->name + " (silent)")
        << "played under a silent master volume, and the log says it was not heard";
}

TEST_F(SoundManagerTest, MissingSourcesAreLoggedNotFatal) {
    sm->inGameLoopAudioSource.reset();
    Call("PlaySoapSound");
    EXPECT_TRUE(
        Log::Contains(LogLevel::Error, "SoundManager.PlaySoapSound: inGameLoopAudioSource is not set"));

    // From here on the fixture's `main` points to a destroyed source and must not be used.
    Scene::Current().DestroyImmediate(main);
    Call("PlayButtonClickSound");
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              "SoundManager.PlayButtonClickSound: object 'SoundManager' has no "
                              "audio source of its own"));
    // No frame has run before this one, so the service now does its starting work without a main
    // source, and has to get through it.
    Frames(1);  // the first-frame steps meet the same gap
}

// Uses no fixture, since that would load a scene with a service in it. In the empty scene a lookup
// gives null and must leave no object behind.
TEST(SoundManagerInstanceTest, IsNeverMadeOnDemand) {
    Log::SetStderr(false);
    Engine::Get().Reset();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_TRUE(Scene::Current().Objects().empty());
}

}  // namespace
}  // namespace zd

namespace zd {
namespace {

// With a source of their own, the effects keep their volume whatever the music's, and the grown-up's
// stored volumes are what the service starts with.
using SoundVolumes = test::GameTest;

TEST_F(SoundVolumes, MusicAndEffectsEachKeepTheirOwnVolume) {
    const std::vector<std::string> savedRoots = Engine::Get().resources.roots();
    test::TempDir dir;
    test::WriteWav(dir, "click.wav", 1.0);
    test::WriteWav(dir, "menu.wav", 1.0);
    Engine::Get().resources.SetRoots({dir.path().string()});
    // The volumes are stored before the scene loads, because the service takes them up when it
    // starts. They differ, so a swap would show, and both are exact in binary, so they can be
    // compared with `EXPECT_EQ`.
    Settings::SetFloat(CornerSettings::kMusicVolume, 0.25f);
    Settings::SetFloat(CornerSettings::kEffectsVolume, 0.75f);
    Load(R"({"objects": [
      {"name": "SoundManager", "components": [
        {"type": "AudioSource", "fields": {"loop": true}},
        {"type": "SoundManager", "fields": {"inGameLoopAudioSource": {"ref": 2}, "effectsAudioSource": {"ref": 3},
          "isMultipleSounds": true, "buttonClickSound": "click", "menuBGSound": "menu"}}]},
      {"name": "Loop", "components": [{"type": "AudioSource", "id": 2}]},
      {"name": "Effects", "components": [{"type": "AudioSource", "id": 3}]}]})");
    auto* sm = Scene::Current().FindObjectOfType<SoundManager>();
    ASSERT_NE(sm, nullptr);
    Frames(1);
    AudioSource *music = sm->mainSource(), *fx = sm->effectsSource(), *loop = sm->inGameLoopAudioSource.get();
    ASSERT_TRUE(music && fx && loop && music != fx);
    EXPECT_EQ(music->volume, 0.25f);
    EXPECT_EQ(fx->volume, 0.75f);
    EXPECT_EQ(loop->volume, 0.75f) << "the tools' sounds are effects too";
    EXPECT_TRUE(music->isPlaying());

    // With the music at 0, a click sent to the music's source would be lost; the checks below show
    // it going to the effects source at an unchanged 0.75.
    sm->SetMusicVolume(0);
    sm->PlayButtonClickSound();
    EXPECT_EQ(fx->lastOneShot(), sm->buttonClickSound);
    EXPECT_EQ(music->lastOneShot(), nullptr) << "the click is not on the music's source";
    EXPECT_EQ(fx->volume, 0.75f);

    // The sound switch still silences both.
    sm->PlayMuteSound();
    EXPECT_TRUE(music->mute() && fx->mute());
    sm->PlayUnMuteSound();
    EXPECT_FALSE(music->mute() || fx->mute());
    Engine::Get().resources.SetRoots(savedRoots);
}

}  // namespace
}  // namespace zd
