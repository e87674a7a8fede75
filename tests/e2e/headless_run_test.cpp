/*
 * Launches the real game binary without a window and judges it from outside, by its exit code,
 * error output, log, written files and settings database. A test gets its own folder from
 * FreshDir, and launches within one test that name the same data folder see what the earlier ones
 * stored, so their order matters. The database is read only once a launch has returned.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "run_game.h"
#include "stored_setting.h"

using namespace zd::test;

namespace {

// Loads the whole settings table into a map. A file that won't open or a query that won't prepare
// gives an empty map, so the caller's comparisons fail instead of the helper.
std::map<std::string, std::string> ReadSettings(const std::string& db) {
    std::map<std::string, std::string> out;
    sqlite3* h = nullptr;
    // Read-only mode does not create a missing file, so looking can't leave a new database behind.
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    sqlite3_stmt* st = nullptr;
    // The cast lets values of different storage types compare as strings: an integer 0 reads as
    // "0".
    sqlite3_prepare_v2(h, "SELECT key, CAST(value AS TEXT) FROM settings", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    // The statement must go before the connection, since sqlite3_close refuses while one is open.
    // Finalizing null does nothing.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

TEST(HeadlessRun, FreshDataFolderRegistersPanelsAndStoresEveryLock) {
    std::string dir = FreshDir("fresh");
    auto run = RunGameBinary(
        {"--headless", "--frames", "30", "--data-dir", dir + "/data", "--log", dir + "/log.txt"},
        dir + "/err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto menus = LinesStartingWith(ReadFile(dir + "/log.txt"), "info: Creating Menu ");
    std::vector<std::string> want;
    for (const char* s :
         {"MainMenu", "HandWashPanel", "HandDecorationPanel", "SelectionScene", "UnlockOfferPopup",
          "PrivacyPolicy", "HandTap", "Rateus", "TryLaterVideoPopup", "Congratulations", "DailyBonusPopup",
          "HandResetPopup", "FingerResetPopup", "Album", "GrownUpsCorner", "BreakReminder"})
        want.push_back(std::string("info: Creating Menu ") + s);
    // Comparing whole vectors also fixes the order and catches an extra or repeated panel.
    EXPECT_EQ(menus, want);

    auto s = ReadSettings(dir + "/data/settings.db");
    int locks = 0;
    // An underscore marks a lock key: "6_Nail Design" counts, "PlayerScore" does not. Counting
    // comes before the lookups below because operator[] inserts missing keys.
    for (auto& [k, v] : s)
        if (k.find('_') != std::string::npos) ++locks;
    EXPECT_EQ(locks, 407);
    EXPECT_EQ(s["0_Nail Design"], "False");
    EXPECT_EQ(s["6_Nail Design"], "True");
    EXPECT_EQ(s["4_Emma"], "True");
    // Keys match byte for byte, so the double space here and the spelling "Pattren" below must
    // stay.
    EXPECT_EQ(s["33_Nail  deco"], "True");
    EXPECT_EQ(s["23_Nail Pattren"], "True");
    EXPECT_EQ(s["IsPlayerScoreSet"], "True");
    EXPECT_EQ(s["PlayerScore"], "0");
    EXPECT_EQ(s["VAIndex"], "2");

    // An item unlocked between two launches stays unlocked.
    PutStoredSetting(dir + "/data/settings.db", "6_Nail Design", "string", "False");
    // The first launch stored "True" for this key, so a start that wrote the defaults again would
    // undo the "False" put in between.
    run = RunGameBinary({"--headless", "--frames", "5", "--data-dir", dir + "/data"}, dir + "/err2.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(ReadSettings(dir + "/data/settings.db")["6_Nail Design"], "False");
}

TEST(HeadlessRun, BrokenInputIsRefusedClearly) {
    std::string dir = FreshDir("broken");
    std::ofstream(dir + "/scene.json") << "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}\n";
    struct {
        std::vector<std::string> args;
        int code;
        std::string message;
    } cases[] = {
        {{"--headless", "--scene", dir + "/scene.json"}, 1, "scene.json:3:14: "},
        {{"--headless", "--frames", "ten"}, 2, "--frames: 'ten' is not a whole number of frames"},
        {{"--headless", "--clock", "2026-13-01T00:00:00"}, 2, "is not a date and time"},
        {{"--headless", "--bogus"}, 2, "unknown option '--bogus'"},
    };
    for (auto& c : cases) {
        auto run = RunGameBinary(c.args, dir + "/err.txt");
        EXPECT_EQ(run.exitCode, c.code) << c.message;
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    }
}

TEST(HeadlessRun, AMapEveryFewFramesReplacesTheLastAndSaysSoOnce) {
    const std::string dir = FreshDir("map_every");
    auto run = RunGameBinary({"--headless", "--frames", "10", "--data-dir", dir + "/data", "--log",
                              dir + "/log.txt", "--ui-tree-every", "4:" + dir + "/map.json"},
                             dir + "/err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Ten frames run from 0 to 9, so an interval of 4 falls on 0, 4 and 8, and the file holds the
    // last.
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir + "/map.json"))["frame"], 8) << "the last of 0, 4 and 8";
    EXPECT_EQ(LinesStartingWith(ReadFile(dir + "/log.txt"), "info: UI tree saved"),
              std::vector<std::string>{"info: UI tree saved every 4 frames: " + dir + "/map.json"});

    // A map that cannot be written is one error line, and the game plays on.
    run = RunGameBinary({"--headless", "--frames", "10", "--data-dir", dir + "/data", "--log",
                         dir + "/log2.txt", "--ui-tree-every", "2:" + dir + "/no/such/folder/map.json"},
                        dir + "/err2.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // An interval of 2 comes due five times in ten frames, yet the failure is logged once.
    EXPECT_EQ(LinesStartingWith(ReadFile(dir + "/log2.txt"), "error: UI tree not written").size(), 1u);
}

TEST(HeadlessRun, CorruptSettingsFileIsMovedAsideAndTheGameStarts) {
    std::string dir = FreshDir("corrupt");
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/settings.db") << "this is not a database, but somebody's data";
    auto run =
        RunGameBinary({"--headless", "--frames", "5", "--data-dir", dir + "/data", "--log", dir + "/log.txt"},
                      dir + "/err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The unreadable file keeps its exact bytes under the new name.
    EXPECT_EQ(ReadFile(dir + "/data/settings.db.corrupt-1"), "this is not a database, but somebody's data");
    EXPECT_NE(ReadFile(dir + "/log.txt").find("warning: settings file"), std::string::npos);
    // A new database with the default locks now stands at the old path.
    EXPECT_EQ(ReadSettings(dir + "/data/settings.db")["0_Nail Design"], "False");
}

}  // namespace
