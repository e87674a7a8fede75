/*
 * Plays short generated WAV clips on the silent audio device and moves playback along with
 * explicit Tick calls, so the end of a clip can be checked without waiting for real time. The
 * fixture loads a 0.25 s and a 1.0 s clip, and the tests start them on voices and ask what is
 * still sounding. Mistakes are observed through the shared Log, which is cleared just before the
 * calls under test.
 */
#include <gtest/gtest.h>

#include "platform/audio_device.h"
#include "platform/log.h"
#include "platform/test_files.h"

namespace zd {
namespace {

class SilentAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
        click = audio->LoadClip(test::WriteWav(dir, "click.wav", 0.25));
        music = audio->LoadClip(test::WriteWav(dir, "music.wav", 1.0));
        // Handle 0 means the load failed; a fatal failure here keeps the test body from running
        // with it.
        ASSERT_NE(click, 0);
        ASSERT_NE(music, 0);
    }
    // Declared before the device, so the folder is created first and destroyed last.
    test::TempDir dir;
    std::unique_ptr<AudioDevice> audio = AudioDevice::Silent();
    ClipHandle click = 0, music = 0;
};

TEST_F(SilentAudioTest, ClipsKnowTheirLengthAndBadFilesGiveNone) {
    EXPECT_DOUBLE_EQ(audio->ClipLength(click), 0.25);
    EXPECT_DOUBLE_EQ(audio->ClipLength(music), 1.0);
    EXPECT_NE(click, music);
    EXPECT_EQ(audio->ClipLength(0), 0.0);

    // Starts like a WAV file but ends inside the size field that follows the tag.
    test::WriteBytes(dir / "broken.wav", {'R', 'I', 'F', 'F', 1, 2});
    for (const std::string& path : {dir / "missing.wav", dir / "broken.wav"}) {
        Log::Clear();
        EXPECT_EQ(audio->LoadClip(path), 0);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, path));
    }
}

TEST_F(SilentAudioTest, AClipPlaysUntilTimeRunsPastItsEndUnlessItLoops) {
    const int once = audio->CreateVoice();
    const int looped = audio->CreateVoice();
    EXPECT_NE(once, looped);
    EXPECT_FALSE(audio->IsPlaying(once));

    audio->Play(once, click, false);
    audio->Play(looped, click, true);
    audio->Tick(0.2);
    EXPECT_TRUE(audio->IsPlaying(once));
    // 0.2 + 0.05 reaches the clip's 0.25 s exactly, and that already counts as ended.
    audio->Tick(0.05);
    EXPECT_FALSE(audio->IsPlaying(once));
    audio->Tick(10.0);
    EXPECT_TRUE(audio->IsPlaying(looped));
    audio->Stop(looped);
    EXPECT_FALSE(audio->IsPlaying(looped));

    // Play starts over from the beginning, also over a clip still sounding.
    audio->Play(once, music, false);
    audio->Tick(0.9);
    // Without the restart, 0.9 + 0.9 = 1.8 s would be past the 1.0 s clip's end.
    audio->Play(once, music, false);
    audio->Tick(0.9);
    EXPECT_TRUE(audio->IsPlaying(once));
}

TEST_F(SilentAudioTest, OneShotsSoundOverTheVoiceAndEndAfterTheirLength) {
    const int voice = audio->CreateVoice();
    audio->Play(voice, music, true);
    audio->PlayOneShot(voice, click, 0.5f);
    audio->Tick(0.1);
    audio->PlayOneShot(voice, click, 1.0f);
    EXPECT_EQ(audio->OneShotsPlaying(voice), 2);
    audio->Tick(0.2);  // the first has had 0.3 s, the second 0.2 s
    EXPECT_EQ(audio->OneShotsPlaying(voice), 1);
    audio->Tick(0.1);
    EXPECT_EQ(audio->OneShotsPlaying(voice), 0);
    EXPECT_TRUE(audio->IsPlaying(voice));  // the voice's own clip is untouched

    // Destroying a voice silences its one-shots with it.
    audio->PlayOneShot(voice, click, 1.0f);
    audio->DestroyVoice(voice);
    EXPECT_EQ(audio->OneShotsPlaying(voice), 0);
    EXPECT_FALSE(audio->IsPlaying(voice));
}

TEST_F(SilentAudioTest, MasterVolumeIsClamped) {
    EXPECT_EQ(audio->MasterVolume(), 1.0f);
    const struct {
        float in, out;
    } cases[] = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    // NaN has a row of its own because it compares false with both bounds, so an ordinary clamp
    // would let it through.
    for (const auto& c : cases) {
        audio->SetMasterVolume(c.in);
        EXPECT_EQ(audio->MasterVolume(), c.out) << c.in;
    }
}

TEST_F(SilentAudioTest, UnknownVoicesAndClipsAreLoggedAndChangeNothing) {
    const int voice = audio->CreateVoice();
    audio->Play(voice, music, true);
    Log::Clear();

    audio->Play(voice, 99, false);
    audio->PlayOneShot(voice, 0, 1.0f);
    audio->Play(42, click, false);
    audio->Stop(42);
    audio->SetVoiceVolume(42, 0.5f);
    audio->PlayOneShot(42, click, 1.0f);
    audio->DestroyVoice(42);
    // One entry for each of the seven calls above; the playing queries come after this count and
    // stay out of it.
    EXPECT_EQ(Log::Entries().size(), 7u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no sound clip 99"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no voice 42"));
    EXPECT_FALSE(audio->IsPlaying(42));
    // The refused Play with clip 99 must not stop the loop already running.
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_EQ(audio->OneShotsPlaying(voice), 0);
}

}  // namespace
}  // namespace zd
