/*
 * Checks the settings kept in the store: volumes, adverts off and break minutes, with their
 * defaults, and the reset of the player's progress. Setters keep bad input out of the store, while
 * getters cope with bad values already in it by returning the default and warning once. The tests
 * write through Settings directly to plant such values and count warnings in the log.
 */
#include "game/core/corner_settings.h"

#include <gtest/gtest.h>

#include "engine/settings.h"
#include "game/game_fixture.h"

namespace zd {
namespace {

class CornerSettingsTest : public test::GameTest {
  protected:
    // Counts warnings from any source, so a test that expects an exact number must start from a
    // log without others.
    static int Warnings() {
        int n = 0;
        for (const auto& e : Log::Entries()) n += e.level == LogLevel::Warning;
        return n;
    }
};

TEST_F(CornerSettingsTest, AbsentKeysReadAsTheDefaultsAndSetValuesReadBack) {
    EXPECT_EQ(CornerSettings::MusicVolume(), 1.0f);
    EXPECT_EQ(CornerSettings::EffectsVolume(), 1.0f);
    EXPECT_FALSE(CornerSettings::AdvertsOff());
    EXPECT_EQ(CornerSettings::BreakMinutes(), 0);

    CornerSettings::SetMusicVolume(0.5f);
    // Volumes out of range are clamped, but a break length that is not on offer is dropped and the
    // earlier one stays. Neither logs a warning, as the count at the end shows.
    CornerSettings::SetEffectsVolume(-3);  // below the range: the quietest step
    CornerSettings::SetAdvertsOff(true);
    CornerSettings::SetBreakMinutes(30);
    CornerSettings::SetBreakMinutes(20);  // not a choice: refused, 30 stays
    EXPECT_EQ(CornerSettings::MusicVolume(), 0.5f);
    EXPECT_EQ(CornerSettings::EffectsVolume(), 0.0f);
    EXPECT_TRUE(CornerSettings::AdvertsOff());
    EXPECT_EQ(CornerSettings::BreakMinutes(), 30);
    EXPECT_EQ(Warnings(), 0);
}

// A value an older game, a hand edit or a damaged file left: the default is used, one line says so
// however often it is read, and the stored value is kept as it was.
TEST_F(CornerSettingsTest, ABadValueReadsAsTheDefaultWithOneLineAndStaysStored) {
    struct Case {
        const char* key;
        void (*put)();
        bool (*readsDefault)();
    } cases[] = {
        {CornerSettings::kMusicVolume, [] { Settings::SetString(CornerSettings::kMusicVolume, "loud"); },
         [] { return CornerSettings::MusicVolume() == 1.0f; }},
        {CornerSettings::kEffectsVolume, [] { Settings::SetFloat(CornerSettings::kEffectsVolume, 7.5f); },
         [] { return CornerSettings::EffectsVolume() == 1.0f; }},
        {CornerSettings::kAdvertsOff, [] { Settings::SetInt(CornerSettings::kAdvertsOff, 2); },
         [] { return !CornerSettings::AdvertsOff(); }},
        {CornerSettings::kBreakMinutes, [] { Settings::SetInt(CornerSettings::kBreakMinutes, 7); },
         [] { return CornerSettings::BreakMinutes() == 0; }},
        {CornerSettings::kBreakMinutes, [] { Settings::SetString(CornerSettings::kBreakMinutes, "soon"); },
         [] { return CornerSettings::BreakMinutes() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Engine::Get().Reset();
        Log::Clear();
        c.put();
        // Taken before the first read, so the comparison below shows whether reading has rewritten
        // the value.
        const auto stored = Engine::Get().settings.values().at(c.key);
        // Three reads must give the default each time and still leave a single warning, since
        // getters may be called over and over.
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(c.readsDefault());
        EXPECT_EQ(Warnings(), 1);
        EXPECT_EQ(Engine::Get().settings.values().at(c.key), stored) << "nothing is lost";
    }
}

TEST_F(CornerSettingsTest, AResetForgetsLocksRewardsAndTheGiftButKeepsPhotosRoundAndSettings) {
    // The value is the same text for all of them, so what is removed depends on the key and not on
    // what is stored. The item key "Shape3" and its saved time must both go.
    for (const char* key : {"Shape3", "RemaingTimeShape3", "FoodLevel", "GameLastOpened", "DailyBonusIndex",
                            "SBOX_ITEMS", "PlayerScore"})
        Settings::SetString(key, "x");
    const char* kept[] = {"GalleryPictureNumber", "roundInProgress", "sound", CornerSettings::kMusicVolume,
                          CornerSettings::kBreakMinutes};
    for (const char* key : kept) Settings::SetInt(key, 15);
    // The result is the number of keys removed, here the seven written first. The size check after
    // it also catches a key that the reset would add.
    EXPECT_EQ(CornerSettings::ResetProgress(), 7);
    EXPECT_EQ(Engine::Get().settings.size(), std::size(kept));
    for (const char* key : kept) EXPECT_TRUE(Settings::HasKey(key)) << key;
}

}  // namespace
}  // namespace zd
