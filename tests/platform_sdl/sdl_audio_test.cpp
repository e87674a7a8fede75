#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/log.h"
#include "platform/test_files.h"

namespace zd {
namespace {

using namespace std::chrono_literals;

// Waits (on the mixer's own clock) until `done` holds, up to a generous limit.
template <typename F>
bool WaitFor(F done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// The dummy driver mixes in real time without a sound card, as on a build machine.
class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        audio = CreateSdlAudio(&error);
        ASSERT_NE(audio, nullptr) << error;
        blip = audio->LoadClip(test::WriteWav(dir, "blip.wav", 0.15));
        ASSERT_NE(blip, 0);
    }
    void TearDown() override {
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    test::TempDir dir;
    std::unique_ptr<AudioDevice> audio;
    ClipHandle blip = 0;
};

TEST_F(SdlAudioTest, ClipsLoadWithTheirLengthAndBadOnesGiveNone) {
    EXPECT_NEAR(audio->ClipLength(blip), 0.15, 0.001);
    EXPECT_EQ(audio->LoadClip(dir / "missing.wav"), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, dir / "missing.wav"));
}

TEST_F(SdlAudioTest, AClipPlaysToItsEndAndALoopUntilStopped) {
    const int once = audio->CreateVoice();
    const int looped = audio->CreateVoice();
    audio->Play(once, blip, false);
    audio->Play(looped, blip, true);
    EXPECT_TRUE(audio->IsPlaying(once));
    // A clip still being converted starts at the next tick, as the engine gives every frame.
    ASSERT_TRUE(WaitFor([&] {
        audio->Tick(0.0);
        return !audio->IsPlaying(once);
    }));
    std::this_thread::sleep_for(300ms);  // two more rounds of the loop
    EXPECT_TRUE(audio->IsPlaying(looped));
    audio->Stop(looped);
    EXPECT_FALSE(audio->IsPlaying(looped));
}

TEST_F(SdlAudioTest, OneShotsGetChannelsOfTheirOwnAndEnd) {
    const int voice = audio->CreateVoice();
    audio->Play(voice, blip, true);
    // More one-shots than the mixer starts with: it grows instead of cutting any of them.
    for (int i = 0; i < 40; ++i) audio->PlayOneShot(voice, blip, 0.5f);
    EXPECT_EQ(audio->OneShotsPlaying(voice), 40);
    EXPECT_TRUE(audio->IsPlaying(voice));
    ASSERT_TRUE(WaitFor([&] { return audio->OneShotsPlaying(voice) == 0; }));
    audio->Tick(0.0);
    EXPECT_TRUE(audio->IsPlaying(voice));

    // A destroyed voice takes its one-shots with it, and its channel serves the next voice.
    audio->PlayOneShot(voice, blip, 1.0f);
    audio->DestroyVoice(voice);
    EXPECT_EQ(audio->OneShotsPlaying(voice), 0);
    const int next = audio->CreateVoice();
    EXPECT_NE(next, voice);
    EXPECT_FALSE(audio->IsPlaying(next));
}

TEST_F(SdlAudioTest, VolumesAreClampedAndBadCallsLogged) {
    audio->SetMasterVolume(2.0f);
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    audio->SetMasterVolume(0.5f);
    EXPECT_EQ(audio->MasterVolume(), 0.5f);
    audio->Play(99, blip, false);
    audio->Play(audio->CreateVoice(), 99, false);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no voice 99"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no sound clip 99"));
}

TEST_F(SdlAudioTest, OnlyOneDeviceOwnsTheOutput) {
    std::string error;
    EXPECT_EQ(CreateSdlAudio(&error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos) << error;
}

TEST(SdlAudioFactory, NoSoundDeviceGivesNoneWithAReason) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(CreateSdlAudio(&error), nullptr);
    EXPECT_FALSE(error.empty());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace zd
