// However the game ends (its frames run out, a stop signal, a scene that cannot load), the settings
// file alone holds the progress: no log is left beside it, so a backup or a move that copies only
// settings.db keeps everything.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "run_game.h"

using namespace zd::test;

namespace {

namespace fs = std::filesystem;

// Entries in a copy of the file made without its companions, as a backup would.
int EntriesInTheFileAlone(const std::string& db, const std::string& scratch) {
    fs::create_directories(scratch);
    const std::string copy = scratch + "/settings.db";
    fs::copy_file(db, copy, fs::copy_options::overwrite_existing);
    sqlite3* h = nullptr;
    int count = -1;
    if (sqlite3_open_v2(copy.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT count(*) FROM settings", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return count;
}

// Starts the game, waits until its first frames have saved the locks, and stops it with `sig`.
int RunAndSignal(const std::vector<std::string>& args, const std::string& log, int sig) {
    const pid_t pid = StartGameBinary(args);
    // The main menu's creation is logged once the first frame ran; give it a minute under load.
    for (int i = 0; i < 600 && ReadFile(log).find("Creating Menu MainMenu") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, sig);
    return WaitForGame(pid);
}

TEST(SettingsExit, EveryWayOutLeavesTheFileAloneHoldingEverything) {
    const struct {
        const char* name;
        int signal;        // 0: the run ends by itself
        bool brokenScene;  // the game cannot start
        int expectedExit;
    } cases[] = {
        {"frames run out", 0, false, 0},
        {"SIGTERM", SIGTERM, false, 0},
        {"Ctrl+C", SIGINT, false, 0},
        {"scene cannot load", 0, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir =
            FreshDir(std::string("exit-") + std::to_string(c.signal) + (c.brokenScene ? "b" : ""));
        const std::string log = dir + "/log.txt";
        std::vector<std::string> args{"--headless",
                                      "--data-dir",
                                      dir + "/data",
                                      "--log",
                                      log,
                                      "--frames",
                                      c.signal ? "100000000" : "30"};
        if (c.brokenScene) {
            std::ofstream(dir + "/scene.json") << "{\"objects\": [";
            args.insert(args.end(), {"--scene", dir + "/scene.json"});
        }
        const int code =
            c.signal ? RunAndSignal(args, log, c.signal) : RunGameBinary(args, dir + "/err.txt").exitCode;
        EXPECT_EQ(code, c.expectedExit);
        EXPECT_FALSE(fs::exists(dir + "/data/settings.db-wal")) << "no log is left beside the file";
        const int entries = EntriesInTheFileAlone(dir + "/data/settings.db", dir + "/copy");
        if (c.brokenScene) {
            EXPECT_EQ(entries, 0) << "the file is a settings file, empty";
        } else {
            EXPECT_GE(entries, 407) << "every lock is in the file itself";
        }
        if (c.signal) {
            EXPECT_NE(ReadFile(log).find("Stopped by signal"), std::string::npos);
        }
    }
}

}  // namespace
