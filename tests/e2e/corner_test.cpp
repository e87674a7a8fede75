// The grown-ups' corner, played headless through the real screens: opened from the settings card
// behind the grown-up check, its choices are kept and come back after a restart, adverts off leaves
// no banner and padlocks with nothing to watch, starting afresh relocks and keeps the photos, and the
// play-time reminder shows its break screen on time and closes only through the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "grown_up_check.h"
#include "salon_session.h"
#include "stored_setting.h"

using namespace zd::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const std::string kCornerShots = ShotsFolder("corner");

void RunOn(SalonSession& s, const std::string& start = "") {
    s.RunFrom(start);
}

std::string Text(const json& map, const std::string& suffix) {
    const json w = Widget(map, suffix);
    return w.is_object() && w["text"].is_string() ? w["text"].get<std::string>() : "(none)";
}

// Answers the grown-up check open now: holds its button, then taps the numbers its words ask for.
void PassCheck(SalonSession& s, const std::string& start, const std::string& tag) {
    s.Mark(tag + "-check");
    RunOn(s, start);
    const json check = s.Map(tag + "-check");
    const json hold = Widget(check, kCheckHold);
    ASSERT_TRUE(hold.is_object()) << "the grown-up check is not open";
    const std::vector<int> asked = AskedNumbers(check);
    ASSERT_EQ(asked.size(), 3u);
    const auto [x, y] = SalonSession::Centre(hold);
    s.Hold(x, y, 200);
    s.Mark(tag + "-digits");
    RunOn(s, start);
    const json digits = s.Map(tag + "-digits");
    for (int n : asked) {
        const json d = Widget(digits, "/Answers/" + std::to_string(n));
        ASSERT_TRUE(d.is_object()) << n;
        s.Tap(d, 6);
    }
    s.Wait(30);
}

// From the main menu: the settings card, its grown-ups button, the check; returns the corner's map.
json OpenCorner(SalonSession& s, const std::string& start, const std::string& tag) {
    s.Mark(tag + "-menu");
    RunOn(s, start);
    s.TapCalling(s.Map(tag + "-menu"), "settingPanalOpen", std::nullopt, 30);
    s.Mark(tag + "-card");
    RunOn(s, start);
    s.TapCalling(s.Map(tag + "-card"), "OnGrownUpsCornerClicked");
    PassCheck(s, start, tag);
    s.Mark(tag + "-corner");
    RunOn(s, start);
    return s.Map(tag + "-corner");
}

bool HasBanner(const json& map) {
    return Widget(map, "/HouseAds/Banner/Strip").is_object();
}

TEST(Corner, ItsChoicesAreKeptThroughARestartAndAdvertsOffLeavesNothingToWatch) {
    fs::create_directories(kCornerShots);
    SalonSession s("corner-set");
    const json corner = OpenCorner(s, "", "a");
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(HasBanner(s.Map("a-menu"))) << "adverts are on at first";
    EXPECT_EQ(corner["stack"].back(), "GrownUpsCorner");
    EXPECT_EQ(Text(corner, "/MusicLevel"), "100%");
    EXPECT_EQ(Text(corner, "/EffectsLevel"), "100%");
    EXPECT_EQ(Text(corner, "/AdvertsState"), "Adverts: on");
    EXPECT_TRUE(Widget(corner, "/Mark0").is_object()) << "no reminder at first";
    const std::string folder = s.dir() + "/data/Pictures/Orelia Zire Daziv";
    EXPECT_EQ(Text(corner, "/Folder"), folder);

    s.TapCalling(corner, "OnMusicDown");
    s.TapCalling(corner, "OnMusicDown");
    s.TapCalling(corner, "OnEffectsDown");
    s.TapCalling(corner, "OnAdvertsClicked");
    s.TapCalling(corner, "OnBreakClicked", "30");
    s.TapCalling(corner, "OnOpenPhotosClicked");
    s.Mark("a-set");
    s.Key("escape");
    s.Mark("a-closed");
    RunOn(s);
    const json set = s.Map("a-set");
    std::filesystem::copy_file(s.dir() + "/a-set.png", JoinPath(kCornerShots, "corner.png"),
                               fs::copy_options::overwrite_existing);
    EXPECT_EQ(Text(set, "/MusicLevel"), "50%");
    EXPECT_EQ(Text(set, "/EffectsLevel"), "75%");
    EXPECT_EQ(Text(set, "/AdvertsState"), "Adverts: off");
    EXPECT_TRUE(Widget(set, "/Adverts/Cross").is_object());
    EXPECT_TRUE(Widget(set, "/Mark30").is_object());
    EXPECT_TRUE(Widget(set, "/Mark0").is_null());
    EXPECT_FALSE(HasBanner(set)) << "the banner goes as soon as adverts are off";
    const json closed = s.Map("a-closed");
    EXPECT_EQ(closed["stack"], json::array({"MainMenu"})) << "the back key closes the corner";
    EXPECT_TRUE(Widget(closed, "/MusicLevel").is_null());
    // The folder goes to the device's opener as one link, each part of the path encoded.
    EXPECT_NE(s.log().find("Would open file://" + s.dir() + "/data/Pictures/Orelia%20Zire%20Daziv\n"),
              std::string::npos)
        << s.log();
    EXPECT_EQ(s.log().find("error:"), std::string::npos) << s.log();
    const std::string db = s.dir() + "/data/settings.db";
    EXPECT_EQ(StoredSetting(db, "cornerMusicVolume"), "0.5");
    EXPECT_EQ(StoredSetting(db, "cornerEffectsVolume"), "0.75");
    EXPECT_EQ(StoredSetting(db, "cornerAdvertsOff"), "1");
    EXPECT_EQ(StoredSetting(db, "cornerBreakMinutes"), "30");

    // The next start, on what the first one left: no banner, the same choices in the corner, and a
    // padlock that says, with a picture, that there is nothing to watch.
    const std::string kept = s.dir() + "/kept";
    fs::remove_all(kept);
    fs::copy(s.dir() + "/data", kept, fs::copy_options::recursive);
    SalonSession r("corner-restart");
    const json again = OpenCorner(r, kept, "b");
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(HasBanner(r.Map("b-menu")));
    EXPECT_EQ(Text(again, "/MusicLevel"), "50%");
    EXPECT_EQ(Text(again, "/EffectsLevel"), "75%");
    EXPECT_EQ(Text(again, "/AdvertsState"), "Adverts: off");
    EXPECT_TRUE(Widget(again, "/Mark30").is_object());

    r.TapCalling(again, "OnCloseClicked");
    r.Key("escape");  // the settings card
    r.Mark("b-menu-again");
    RunOn(r, kept);
    r.TapCalling(r.Map("b-menu-again"), "PlayButton", std::nullopt, 60);
    r.Mark("b-hand");
    RunOn(r, kept);
    r.TapCalling(r.Map("b-hand"), "TableItemListner", "0", 40);  // the nail shapes, some locked
    r.Mark("b-shapes");
    RunOn(r, kept);
    r.TapCalling(r.Map("b-shapes"), "RewardFinalRemover.myFunctionForOnClickEvent", std::nullopt, 40);
    r.Mark("b-padlock");
    RunOn(r, kept);
    const json padlock = r.Map("b-padlock");
    EXPECT_EQ(padlock["stack"].back(), "TryLaterVideoPopup");
    EXPECT_TRUE(Widget(padlock, "/Frame/AdvertsOff").is_object());
    EXPECT_TRUE(Widget(padlock, "/Frame/Sleeping").is_null());
    EXPECT_TRUE(SalonSession::Calling(padlock, "OnWatchVideoButtonClicked").is_null());
    EXPECT_NE(r.log().find("adverts are off; the padlock offers nothing"), std::string::npos);
    EXPECT_TRUE(Widget(padlock, "/HouseAds/Rewarded/Card").is_null()) << "no advert card";
    EXPECT_EQ(r.log().find("error:"), std::string::npos) << r.log();
}

// The fourth girl's place on the character grid: there only while she is unlocked.
bool FourthGirlShown(const json& grid) {
    return Widget(grid, "/Scroll/Offset/Holder/4").is_object();
}

TEST(Corner, StartingAfreshRelocksAndForgetsTheGiftButKeepsHerPhotos) {
    // A game played before: the fourth girl unlocked, a photo taken, the daily gift counted.
    SalonSession seed("corner-reset-seed");
    seed.Wait(20);
    RunOn(seed);
    const std::string start = seed.dir() + "/data";
    const std::string db = start + "/settings.db";
    PutStoredSetting(db, "4_Emma", "string", "False");
    PutStoredSetting(db, "GalleryPictureNumber", "int", "1");
    const std::string photo = "/Pictures/Orelia Zire Daziv/Orelia Zire Daziv 2026-12-23 10-00-00_1.png";
    fs::create_directories(fs::path(start + photo).parent_path());
    std::ofstream(start + photo) << "her photo";
    ASSERT_NE(StoredSetting(db, "GameLastOpened"), "(absent)") << "the menu counts the daily gift";

    SalonSession s("corner-reset");
    s.Mark("c-start");
    RunOn(s, start);
    s.TapCalling(s.Map("c-start"), "PushPanel", "SelectionScene", 60);
    s.Mark("c-grid");
    s.Key("escape");
    const json corner = OpenCorner(s, start, "c");
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(FourthGirlShown(s.Map("c-grid")));

    // A first yes/no that says no changes nothing; the second time, yes.
    s.TapCalling(corner, "OnResetClicked");
    s.Mark("c-ask");
    RunOn(s, start);
    const json ask = s.Map("c-ask");
    s.TapCalling(ask, "OnResetNo");
    s.Mark("c-no");
    s.TapCalling(corner, "OnResetClicked");
    s.TapCalling(ask, "OnResetYes", std::nullopt, 40);
    s.Mark("c-done");
    s.TapCalling(corner, "OnCloseClicked");
    s.Key("escape");  // the settings card
    s.TapCalling(s.Map("c-start"), "PushPanel", "SelectionScene", 60);
    s.Mark("c-grid-after");
    RunOn(s, start);

    EXPECT_TRUE(Widget(s.Map("c-no"), "/ResetAsk/Card/Yes").is_null());
    const json done = s.Map("c-done");
    EXPECT_TRUE(Widget(done, "/ResetDone").is_object()) << "a tick says it is done";
    EXPECT_TRUE(Widget(done, "/ResetAsk/Card/Yes").is_null());
    EXPECT_FALSE(FourthGirlShown(s.Map("c-grid-after"))) << "she is locked again";
    const std::string log = s.log();
    const size_t reset = log.find("info: CornerSettings: progress reset");
    EXPECT_NE(reset, std::string::npos) << log;
    EXPECT_EQ(log.find("progress reset", reset + 40), std::string::npos) << "the first no reset nothing";
    const std::string after = s.dir() + "/data/settings.db";
    EXPECT_NE(StoredSetting(after, "4_Emma"), "False");
    EXPECT_EQ(StoredSetting(after, "GalleryPictureNumber"), "1") << "no photo is ever written over";
    EXPECT_TRUE(fs::exists(s.dir() + "/data" + photo)) << "her photo is kept";
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
}

// Fifteen minutes of the game clock (a headless frame is 1/60 s), then the break screen over the
// menu. Her taps and the back key do not close it; only the grown-up check's right answer does.
TEST(Corner, TheBreakScreenComesOnTimeAndOnlyTheCheckClosesIt) {
    fs::create_directories(kCornerShots);
    SalonSession s("corner-break");
    const json corner = OpenCorner(s, "", "d");
    ASSERT_FALSE(HasFailure());
    s.TapCalling(corner, "OnBreakClicked", "15");
    s.TapCalling(corner, "OnCloseClicked");
    s.Key("escape");  // the settings card
    s.Wait(15 * 60 * 60 - 200);
    s.Mark("d-before");
    s.Wait(240);
    s.Mark("d-break");
    s.Tap(640.0, 400.0);
    s.Key("escape", 30);  // asks the check
    s.Mark("d-asked");
    s.Key("escape", 30);  // closes the check: the break screen stays
    s.Mark("d-still");
    const json before = [&] {
        RunOn(s);
        return s.Map("d-before");
    }();
    EXPECT_EQ(before["stack"], json::array({"MainMenu"}));
    const json shown = s.Map("d-break");
    EXPECT_EQ(shown["stack"].back(), "BreakReminder");
    EXPECT_EQ(Text(shown, "/Words"), "Time for a break");
    EXPECT_TRUE(Widget(s.Map("d-asked"), kCheckHold).is_object()) << "the back key asks a grown-up";
    EXPECT_EQ(s.Map("d-still")["stack"].back(), "BreakReminder");
    fs::copy_file(s.dir() + "/d-break.png", JoinPath(kCornerShots, "reminder.png"),
                  fs::copy_options::overwrite_existing);

    s.TapCalling(s.Map("d-still"), "OnGrownUpClicked");
    PassCheck(s, "", "e");
    s.Mark("d-over");
    RunOn(s);
    const json over = s.Map("d-over");
    EXPECT_EQ(over["stack"], json::array({"MainMenu"}));
    EXPECT_TRUE(Widget(over, "/Words").is_null());
    EXPECT_NE(s.log().find("PlayTimeReminder: 15 minutes played; time for a break"), std::string::npos);
    EXPECT_NE(s.log().find("PlayTimeReminder: the break is over"), std::string::npos);
    EXPECT_EQ(s.log().find("error:"), std::string::npos) << s.log();
}

}  // namespace
