// Two games started on the same data folder (a second window opened by mistake) play on together:
// each commits only what it changed, through the settings file's own locking, and writes each round
// save whole under a name of its own, so neither ever tears the other's saves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>
#include <thread>

#include "run_game.h"
#include "saved_round.h"
#include "stored_setting.h"

using namespace zd::test;
namespace fs = std::filesystem;

namespace {

std::string IntegrityOf(const std::string& db) {
    sqlite3* h = nullptr;
    std::string out = "(cannot open)";
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

TEST(TwoGames, OnOneDataFolderNeitherTearsTheOthersSaves) {
    const std::string dir = FreshDir("two-games"), data = dir + "/data";
    GameRun runs[2];
    std::thread games[2];
    for (int k = 0; k < 2; ++k)
        games[k] = std::thread([&, k] {
            const std::string n = std::to_string(k);
            runs[k] = RunGameBinary({"--headless", "--frames", "2400", "--autoplay", "--data-dir", data,
                                     "--log", dir + "/log" + n + ".txt", "--seed", n},
                                    dir + "/err" + n + ".txt");
        });
    for (auto& g : games) g.join();
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE("game " + std::to_string(k));
        EXPECT_EQ(runs[k].exitCode, 0) << runs[k].stderrText;
        const std::string log = ReadFile(dir + "/log" + std::to_string(k) + ".txt");
        EXPECT_NE(log.find("Autoplay: "), std::string::npos) << "it played";
        EXPECT_EQ(log.find("error:"), std::string::npos) << log;
        EXPECT_NE(log.find("Autoplay: paint nail"), std::string::npos) << "it played as far as the nails";
    }
    EXPECT_EQ(IntegrityOf(data + "/settings.db"), "ok");
    const std::string named = StoredSetting(data + "/settings.db", "roundInProgress");
    ASSERT_NE(named, "(absent)");
    std::string why;
    EXPECT_TRUE(SavedRoundDecodes(data + "/rounds/" + named, &why)) << named << ": " << why;
    // Every save either game left is whole, and each game left its own (named by its process).
    std::set<std::string> savers;
    for (const auto& e : fs::directory_iterator(data + "/rounds")) {
        if (e.path().extension() != ".zds") continue;
        const std::string name = e.path().filename().string();  // round-<pid>-<time>-<n>.zds
        savers.insert(name.substr(0, name.find('-', 6)));
        EXPECT_TRUE(SavedRoundDecodes(e.path().string(), &why)) << name << ": " << why;
    }
    EXPECT_EQ(savers.size(), 2u) << "both games saved their rounds";
}

}  // namespace
