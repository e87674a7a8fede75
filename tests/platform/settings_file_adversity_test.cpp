// The settings file against what happens to files outside the game: copied without its log, a
// log from another database beside it, a read-only folder, a renamed table, a file cut short, a
// trigger planted in it. Each case is a log line, and nothing readable is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/log.h"
#include "platform/settings_file.h"
#include "platform/test_files.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, SettingValue>;

// EXPECT rather than ASSERT lets the function run on to sqlite3_free, which must release the
// message SQLite allocated and does nothing for null.
void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
}

// Works through a short connection of its own and closes it, so the file is altered from outside
// the game's code.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, sql);
    sqlite3_close(db);
}

// A player's progress: `rows` entries, PlayerScore among them.
std::vector<SettingChange> Progress(int rows, int64_t score) {
    // PlayerScore counts as one of the rows, so the loop starts at 1: Progress(3, 77) gives
    // PlayerScore, "item 1" and "item 2".
    std::vector<SettingChange> batch{{"PlayerScore", SettingValue(score)}};
    for (int i = 1; i < rows; ++i)
        batch.push_back({"item " + std::to_string(i), SettingValue(std::string("True"))});
    return batch;
}

bool Warned(const std::string& text) {
    return Log::Contains(LogLevel::Warning, text);
}

class SettingsFileAdversityTest : public ::testing::Test {
  protected:
    // The log is shared by the process, so lines from an earlier test would otherwise satisfy or
    // spoil the checks here.
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
    }
    test::TempDir dir;
    // Members are initialised in the order they are declared, so dir must stay above path, which
    // is built from it.
    const std::string path = dir / "settings.db";
};

TEST_F(SettingsFileAdversityTest, TheFileAloneHoldsEverythingAfterABatchAndAfterClosing) {
    auto file = SettingsFile::OpenSqlite(path);
    ASSERT_TRUE(file->Commit(Progress(419, 1234)));
    // Copied while the game runs, without the log: the batch reaches the file itself right after
    // the commit (copied there off the game's thread), so a copy soon holds it all.
    size_t copied = 0;
    // The first try does not wait and the other 599 wait 50 ms each, which gives the background
    // copy about 30 seconds before the test fails.
    for (int attempt = 0; attempt < 600 && copied != 419; ++attempt) {
        if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // A new folder for each try keeps whatever opening a half-finished copy leaves behind away
        // from the next one.
        test::TempDir elsewhere;
        fs::copy_file(path, elsewhere / "settings.db");
        auto copy = SettingsFile::OpenSqlite(elsewhere / "settings.db");
        copied = copy ? copy->LoadAll().size() : 0;
    }
    EXPECT_EQ(copied, 419u);
    // This replaces an existing key, so the count stays at 419 and only the value 1300 shows that
    // closing brought the last batch into the file.
    ASSERT_TRUE(file->Commit({{"PlayerScore", SettingValue(int64_t{1300})}}));
    file.reset();
    EXPECT_FALSE(fs::exists(path + "-wal")) << "closing leaves no log";
    test::TempDir moved;
    fs::copy_file(path, moved / "settings.db");
    const Entries all = SettingsFile::OpenSqlite(moved / "settings.db")->LoadAll();
    EXPECT_EQ(all.size(), 419u);
    EXPECT_EQ(all.at("PlayerScore"), SettingValue(int64_t{1300}));
}

// A write-ahead log holds pages that SQLite would read in place of those in the file. Both foreign
// databases store PlayerScore as 0 against 1234 here, so a value taken from the wrong log would
// show.
TEST_F(SettingsFileAdversityTest, ALogFromAnotherDatabaseIsSetAsideAndTheFileKeepsItsOwnData) {
    ASSERT_TRUE(SettingsFile::OpenSqlite(path)->Commit(Progress(419, 1234)));
    const struct {
        const char* name;
        std::function<void(const std::string& other)> write;  // leaves `other` open with its log
    } cases[] = {
        {"another settings file of the game",
         [](const std::string& other) {
             auto file = SettingsFile::OpenSqlite(other);
             ASSERT_TRUE(file->Commit(Progress(40, 0)));
             // Copied while the connection is open, since closing the last connection normally
             // folds the log into the database and deletes it.
             fs::copy_file(other + "-wal", other + ".planted");
         }},
        {"a database of another program",
         [](const std::string& other) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
             Exec(db,
                  "PRAGMA journal_mode=WAL; CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value);"
                  "INSERT INTO settings VALUES ('PlayerScore', 'int', 0)");
             fs::copy_file(other + "-wal", other + ".planted");
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir there;
        const std::string other = there / "settings.db";
        c.write(other);
        const std::vector<uint8_t> planted = test::ReadBytes(other + ".planted");
        ASSERT_FALSE(planted.empty());
        test::WriteBytes(path + "-wal", planted);
        // Cleared only now, so the warning found below comes from the opening that follows.
        Log::Clear();
        auto file = SettingsFile::OpenSqlite(path);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(Warned("belongs to another database"));
        const Entries all = file->LoadAll();
        EXPECT_EQ(all.size(), 419u);
        EXPECT_EQ(all.at("PlayerScore"), SettingValue(int64_t{1234}));
        file.reset();
        EXPECT_EQ(test::ReadBytes(path + ".foreign-1-wal"), planted) << "kept as it was found";
        // Both cases use the same path and expect the number 1, so the files set aside have to go
        // before the next round.
        fs::remove(path + ".foreign-1-wal");
        fs::remove(path + ".foreign-1-shm");
    }
}

// Each case starts from three saved entries, damages the closed file, reopens it, and then saves
// once more to prove that the recovered file is a working one.
TEST_F(SettingsFileAdversityTest, DamageFromOutsideIsNamedAndLosesNothingReadable) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> damage;
        const char* line;
        size_t entriesAfter;  // what the game plays with
    } cases[] = {
        {"table renamed", [](const std::string& p) { Sql(p, "ALTER TABLE settings RENAME TO old_settings"); },
         "has no settings table but tables 'old_settings'; carried the 3 entries", 3},
        {"cut to 100 bytes", [](const std::string& p) { fs::resize_file(p, 100); }, "cut short: 100 bytes",
         0},
        {"cut to 0 bytes", [](const std::string& p) { fs::resize_file(p, 0); }, "was empty (0 bytes)", 0},
        {"trigger planted",
         [](const std::string& p) {
             Sql(p, "CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings; END");
         },
         "held a trigger 'wipe'", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir here;
        const std::string p = here / "settings.db";
        // The temporary object closes the file at the end of this statement, so the damage is done
        // to a complete file that nobody has open.
        ASSERT_TRUE(SettingsFile::OpenSqlite(p)->Commit(Progress(3, 77)));
        c.damage(p);
        // Read before reopening, because opening may move the file aside; this is what the copy
        // kept aside is compared with.
        const std::vector<uint8_t> damaged = test::ReadBytes(p);
        Log::Clear();
        auto file = SettingsFile::OpenSqlite(p);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(Warned(c.line)) << (Log::Entries().empty() ? "no line" : Log::Entries()[0].text);
        EXPECT_EQ(file->LoadAll().size(), c.entriesAfter);
        // The game saves on as usual, and nothing deletes what it saved.
        ASSERT_TRUE(file->Commit({{"sound", SettingValue(int64_t{1})}}));
        file.reset();
        // One more entry than before. Had the planted trigger survived, the insert of "sound"
        // would have emptied the table and left 0 here instead of 4.
        EXPECT_EQ(SettingsFile::OpenSqlite(p)->LoadAll().size(), c.entriesAfter + 1);
        // Not every kind of damage has to lead to a file set aside, but where there is one it must
        // match the damaged file byte for byte.
        if (fs::exists(p + ".corrupt-1")) {
            EXPECT_EQ(test::ReadBytes(p + ".corrupt-1"), damaged);
        }
    }
}

// Root may write anywhere: the read-only folder is tried by a child that gives up root.
TEST_F(SettingsFileAdversityTest, AReadOnlyFolderPlaysWithWhatTheFileHoldsAndSaysSoOnce) {
    ASSERT_TRUE(SettingsFile::OpenSqlite(path)->Commit(Progress(419, 1234)));
    // The child runs as another user, so others need read and search rights on the folder and read
    // rights on the file, without the right to write.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // A failed check in the child would not reach the parent's test run, so it reports through its
    // exit code. It leaves by _exit so that it neither returns into the test framework nor runs
    // the destructor of dir, which the parent still uses.
    if (pid == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
        // access tests the real user id, which setuid changes together with the effective one when
        // called by root.
        if (::access(dir.path().c_str(), W_OK) == 0) _exit(11);  // not read-only after all
        Log::Clear();
        auto file = SettingsFile::OpenSqlite(path);
        if (!file) _exit(12);
        const Entries all = file->LoadAll();
        if (all.size() != 419 || all.at("PlayerScore") != SettingValue(int64_t{1234})) _exit(13);
        // Commit reports success although nothing can be saved, so the game goes on; a hundred
        // frames must still add up to a single line about it.
        for (int frame = 0; frame < 100; ++frame)
            if (!file->Commit({{"PlayerScore", SettingValue(int64_t{frame})}})) _exit(14);
        int lines = 0;
        for (const LogEntry& e : Log::Entries())
            lines += e.text.find("will not be saved") != std::string::npos;
        if (lines != 1) _exit(15);
        for (const LogEntry& e : Log::Entries())
            if (e.level == LogLevel::Error) _exit(16);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that crashed has no exit code, so this comes before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 setuid, 11 writable, 12 none, 13 data, 14 commit, 15 lines, 16 error";
    // The child committed scores from 0 to 99, and none of them may have reached the file.
    EXPECT_EQ(SettingsFile::OpenSqlite(path)->LoadAll().at("PlayerScore"), SettingValue(int64_t{1234}));
}

}  // namespace
}  // namespace zd
