/*
 * Checks the settings store by its results: batches of typed changes go in through Commit, come
 * back through LoadAll, and a separate SQLite connection in QueryRows inspects or alters the same
 * file. Several tests prepare a damaged, locked, read-only or differently built file and then look
 * at what opening it loads, keeps aside and logs. The log is shared by the process, so the fixture
 * clears it before each test, and tests clear it again before a step whose lines they count. The
 * last test kills a writer process in mid-loop and checks which batches survived.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

#include "platform/log.h"
#include "platform/settings_file.h"
#include "platform/test_files.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using Entries = std::map<std::string, SettingValue>;

// Runs SQL on the file through a connection of its own, as another program would.
std::vector<std::string> QueryRows(const std::string& path, const std::string& sql) {
    // The connection lives only for this call, so it holds no lock when the store under test is
    // used next.
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::vector<std::string> rows;
    // A lambda without captures converts to the C function pointer SQLite wants, so the vector
    // travels through the void pointer. Columns are joined with a bar, as in "PlayerScore|int|42",
    // and returning 0 asks for the next row.
    auto collect = [](void* out, int n, char** values, char**) {
        std::string row;
        // SQLite hands a NULL column over as a null pointer, which std::string must not be built
        // from, so it becomes empty text.
        for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &rows, &error), SQLITE_OK) << (error ? error : "");
    // Reached even when the query failed, because the check above is an EXPECT; freeing a null
    // message does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
    return rows;
}

SettingChange Set(const std::string& key, SettingValue v) {
    return {key, std::move(v)};
}
// A change without a value is a deletion, which is different from setting a key to an empty
// string.
SettingChange Erase(const std::string& key) {
    return {key, std::nullopt};
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        Log::Clear();
    }
    test::TempDir dir;
    // Built from dir, so it has to be declared after it.
    const std::string path = dir / "settings.db";
};

// The changes apply in order, so the position of the repeated keys matters: these 14 changes leave
// ten entries, with "gone" absent and "twice" at 2. The text with a nul inside is built with its
// length of 3, since without it the string would end after the first letter.
const std::vector<SettingChange> kMixedBatch = {
    Set("0_Nail Design", std::string("False")),
    Set("PlayerScore", int64_t{42}),
    Set("big", std::numeric_limits<int64_t>::min()),
    Set("ratio", 0.1),
    Set("huge", -1e300),
    Set("inf", std::numeric_limits<double>::infinity()),
    Set("empty", std::string()),
    Set("unicode", std::string("Ünïcødé ✨")),
    Set("nul inside", std::string("a\0b", 3)),
    Set("gone", int64_t{1}),
    Set("twice", int64_t{1}),
    Erase("gone"),           // a later change to the same key wins
    Erase("never written"),  // deleting a missing key is fine
    Set("twice", int64_t{2}),
};

// Shared by the SQLite and in-memory tests so that both stores answer to the same result.
// Comparing values also compares their types: an integer 42 that came back as 42.0 or as text
// would not be equal.
const Entries kMixedResult = {
    {"0_Nail Design", std::string("False")},
    {"PlayerScore", int64_t{42}},
    {"big", std::numeric_limits<int64_t>::min()},
    {"ratio", 0.1},
    {"huge", -1e300},
    {"inf", std::numeric_limits<double>::infinity()},
    {"empty", std::string()},
    {"unicode", std::string("Ünïcødé ✨")},
    {"nul inside", std::string("a\0b", 3)},
    {"twice", int64_t{2}},
};

TEST_F(SettingsFileTest, TypedValuesAndDeletesSurviveReopening) {
    {
        auto file = SettingsFile::OpenSqlite(path);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->LoadAll().empty());
        ASSERT_TRUE(file->Commit(kMixedBatch));
        EXPECT_EQ(file->LoadAll(), kMixedResult);
    }
    // A second object has to read from the file, which proves that the batch was stored and not
    // just remembered by the first one.
    auto reopened = SettingsFile::OpenSqlite(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->LoadAll(), kMixedResult);
    // Creating, filling and reopening a healthy file is silent, so a warning in the log stands for
    // something unusual.
    EXPECT_TRUE(Log::Entries().empty());

    // What the sqlite3 client shows: the type names and the values in their own storage types.
    EXPECT_EQ(QueryRows(path,
                        "select key, type, value, typeof(value) from settings where key in "
                        "('0_Nail Design', 'PlayerScore', 'ratio') order by key"),
              (std::vector<std::string>{"0_Nail Design|string|False|text", "PlayerScore|int|42|integer",
                                        "ratio|float|0.1|real"}));
    // The pk column is 1 for the first column of the primary key and 0 for columns outside it, so
    // this fixes the column order and the key together.
    EXPECT_EQ(QueryRows(path, "select name, pk from pragma_table_info('settings')"),
              (std::vector<std::string>{"key|1", "type|0", "value|0"}));
}

TEST_F(SettingsFileTest, NotANumberComesBackAsNotANumber) {
    // SQLite keeps a NaN as NULL; the float type column brings it back.
    auto file = SettingsFile::OpenSqlite(path);
    ASSERT_TRUE(file->Commit({Set("nan", std::numeric_limits<double>::quiet_NaN())}));
    const Entries all = file->LoadAll();
    // The type is checked before the value, since a NULL read without regard to the type column
    // would not give a double.
    ASSERT_TRUE(std::holds_alternative<double>(all.at("nan")));
    // NaN is unequal to itself, so comparing whole maps as the other tests do would fail even for
    // a correct result.
    EXPECT_TRUE(std::isnan(std::get<double>(all.at("nan"))));
}

TEST_F(SettingsFileTest, InMemoryStoreAppliesBatchesTheSameWay) {
    auto file = SettingsFile::InMemory();
    ASSERT_TRUE(file->Commit(kMixedBatch));
    EXPECT_EQ(file->LoadAll(), kMixedResult);
}

TEST_F(SettingsFileTest, AFailedCommitAppliesNothingOfItsBatch) {
    auto file = SettingsFile::OpenSqlite(path);
    ASSERT_TRUE(file->Commit({Set("a", int64_t{1}), Set("keep", std::string("x"))}));
    const Entries before = file->LoadAll();
    // The trigger refuses just the key "boom", so the same connection can fail one batch and
    // accept others.
    QueryRows(path,
              "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'boom' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // The refused key comes last, after an update, a deletion and an insert that would have
    // worked. Only a rollback of the whole batch brings "a" back to 1 and restores "keep".
    EXPECT_FALSE(file->Commit({Set("a", int64_t{2}), Erase("keep"), Set("b", 3.5), Set("boom", int64_t{1})}));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "nothing of this batch was saved"));
    EXPECT_EQ(file->LoadAll(), before);
    // A second connection sees only what is committed in the file, so this rules out a
    // half-applied batch hidden from the first check.
    EXPECT_EQ(SettingsFile::OpenSqlite(path)->LoadAll(), before);

    // The store keeps working after a refused batch.
    ASSERT_TRUE(file->Commit({Set("c", int64_t{7})}));
    EXPECT_EQ(std::get<int64_t>(file->LoadAll().at("c")), 7);
}

TEST_F(SettingsFileTest, ACommitWhileAnotherWriterHoldsTheFileFailsWholeAndLaterSucceeds) {
    auto file = SettingsFile::OpenSqlite(path);
    ASSERT_TRUE(file->Commit({Set("a", int64_t{1})}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so the store's own
    // transaction cannot get it until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(file->Commit({Set("a", int64_t{2}), Set("b", int64_t{2})}));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Neither change of the refused batch is there: "a" is still 1 and "b" does not exist.
    EXPECT_EQ(file->LoadAll(), (Entries{{"a", int64_t{1}}}));

    // The same batch is handed in again by the caller and now goes through, so the failed attempt
    // left no transaction open.
    ASSERT_TRUE(file->Commit({Set("a", int64_t{2}), Set("b", int64_t{2})}));
    EXPECT_EQ(file->LoadAll(), (Entries{{"a", int64_t{2}}, {"b", int64_t{2}}}));
}

TEST_F(SettingsFileTest, ValuesOfAnUnexpectedStorageTypeAreReadAsTextWithAWarning) {
    // Opening creates the empty table, and the temporary object closes the file again before the
    // rows are planted.
    ASSERT_NE(SettingsFile::OpenSqlite(path), nullptr);
    QueryRows(path,
              "INSERT INTO settings VALUES ('i', 'int', '12abc'), ('f', 'float', x'4142'), ('b', 'bool', 1), "
              "('s', 'string', 5), ('n', 'int', NULL), ('ok', 'int', 7), (NULL, 'int', 1)");
    auto file = SettingsFile::OpenSqlite(path);
    // Seven rows become six entries, as the one with a NULL key is dropped. The blob x'4142' reads
    // as the text "AB", a NULL as empty text, and only "ok", whose stored value fits its type,
    // stays an integer.
    const Entries expected = {{"i", std::string("12abc")}, {"f", std::string("AB")}, {"b", std::string("1")},
                              {"s", std::string("5")},     {"n", std::string()},     {"ok", int64_t{7}}};
    EXPECT_EQ(file->LoadAll(), expected);
    for (const char* key : {"\"i\"", "\"f\"", "\"b\"", "\"s\"", "\"n\""})
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, std::string("entry ") + key)) << key;
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "without a key"));
}

std::vector<uint8_t> RandomBytes(size_t n) {
    // The generator starts from the same seed on each call, so the cases are repeatable, and a
    // shorter result equals the beginning of a longer one.
    std::mt19937 rng(1234);
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    return bytes;
}

TEST_F(SettingsFileTest, AnUnreadableFileIsMovedAsideAndAFreshOneStarted) {
    // A real settings file, large enough to span many pages, to cut in half.
    const std::string real = dir / "real.db";
    {
        auto file = SettingsFile::OpenSqlite(real);
        std::vector<SettingChange> batch;
        // 400 values of 200 characters are 80,000 bytes of text alone, well above the size
        // asserted below, so cutting the file in half must lose pages that hold data.
        for (int i = 0; i < 400; ++i) batch.push_back(Set("key " + std::to_string(i), std::string(200, 'v')));
        ASSERT_TRUE(file->Commit(batch));
    }
    std::vector<uint8_t> truncated = test::ReadBytes(real);
    ASSERT_GT(truncated.size(), 40000u);
    truncated.resize(truncated.size() / 2);

    // The magic text intact, the page size and the rest of the header scrambled.
    std::vector<uint8_t> badHeader = test::ReadBytes(real);
    const std::vector<uint8_t> noise = RandomBytes(84);
    // SQLite's header is 100 bytes long and begins with 16 bytes of magic text, so the 84 random
    // bytes from offset 16 replace all the rest of it.
    std::copy(noise.begin(), noise.end(), badHeader.begin() + 16);

    const std::string wrongLayout = dir / "wrong.db";
    // This is a sound database, but its table has no key column, so there is nothing to carry over
    // and it is treated like an unreadable file.
    QueryRows(wrongLayout,
              "CREATE TABLE settings(name TEXT, value); INSERT INTO settings VALUES ('sound', 1)");

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> wal;  // a companion log to move along, if not empty
        bool asideTaken;           // "<path>.corrupt-1" already exists
    } cases[] = {
        {"random bytes", RandomBytes(5000), {}, false},
        {"random bytes with a log", RandomBytes(3000), RandomBytes(700), false},
        {"truncated database", truncated, {}, false},
        {"damaged header", badHeader, {}, false},
        {"wrong columns", test::ReadBytes(wrongLayout), {}, false},
        {"second time", RandomBytes(100), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir here;
        const std::string p = here / "settings.db";
        test::WriteBytes(p, c.bytes);
        if (!c.wal.empty()) test::WriteBytes(p + "-wal", c.wal);
        if (c.asideTaken) test::WriteBytes(p + ".corrupt-1", {1, 2, 3});
        // An earlier file set aside must not be overwritten, so with number 1 taken the next one
        // is used.
        const std::string aside = p + (c.asideTaken ? ".corrupt-2" : ".corrupt-1");
        Log::Clear();

        auto file = SettingsFile::OpenSqlite(p);
        ASSERT_NE(file, nullptr);
        const std::vector<LogEntry> log = Log::Entries();
        // Exactly one line, which has to name both the file and the place it went to.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].level, LogLevel::Warning);
        // The space after the path keeps the longer name ending in ".corrupt-1" from counting as a
        // mention of the file itself.
        EXPECT_NE(log[0].text.find(p + " "), std::string::npos) << log[0].text;
        EXPECT_NE(log[0].text.find(aside), std::string::npos) << log[0].text;

        // Kept byte for byte, never deleted.
        EXPECT_EQ(test::ReadBytes(aside), c.bytes);
        if (!c.wal.empty()) {
            // The log moves under the matching name, so the pair stays together and the old log
            // cannot be applied to the fresh file.
            EXPECT_EQ(test::ReadBytes(aside + "-wal"), c.wal);
        }
        if (c.asideTaken) {
            EXPECT_EQ(test::ReadBytes(p + ".corrupt-1"), (std::vector<uint8_t>{1, 2, 3}));
        }

        EXPECT_TRUE(file->LoadAll().empty());
        ASSERT_TRUE(file->Commit({Set("sound", int64_t{1})}));
        // Closes the new file first, so the next line reads what was really stored in it.
        file.reset();
        EXPECT_EQ(SettingsFile::OpenSqlite(p)->LoadAll(), (Entries{{"sound", int64_t{1}}}));
    }
}

TEST_F(SettingsFileTest, ATableOfAnotherLayoutIsMovedAsideWithEveryReadableRowCarriedOver) {
    // The row without a key cannot be addressed by any setting, so three of these four rows are
    // expected to come across.
    const std::string rows =
        "('PlayerScore', 'int', 777), ('8_Nail Design', 'string', 'False'), "
        "('ratio', 'float', 0.5), (NULL, 'int', 1)";
    // The same result is expected without a type column: the kinds then have to follow from how
    // SQLite stored 777, 'False' and 0.5, as integer, text and real.
    const Entries carried = {
        {"PlayerScore", int64_t{777}}, {"8_Nail Design", std::string("False")}, {"ratio", 0.5}};
    const struct {
        const char* name;
        std::string create;
        std::string insert;
    } cases[] = {
        {"an extra column", "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value, note TEXT)",
         "INSERT INTO settings(key, type, value) VALUES " + rows},
        {"unique instead of a primary key", "CREATE TABLE settings(key TEXT UNIQUE, type TEXT, value)",
         "INSERT INTO settings VALUES " + rows},
        {"another column order", "CREATE TABLE settings(value, type TEXT, key TEXT PRIMARY KEY)",
         "INSERT INTO settings(key, type, value) VALUES " + rows},
        {"no type column", "CREATE TABLE settings(key TEXT PRIMARY KEY, value)",
         "INSERT INTO settings(key, value) VALUES ('PlayerScore', 777), ('8_Nail Design', 'False'), "
         "('ratio', 0.5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir here;
        const std::string p = here / "settings.db";
        QueryRows(p, c.create + "; " + c.insert);
        // Taken before the store opens the file, to compare with the copy set aside.
        const std::vector<uint8_t> original = test::ReadBytes(p);
        Log::Clear();

        auto file = SettingsFile::OpenSqlite(p);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->LoadAll(), carried);
        EXPECT_EQ(test::ReadBytes(p + ".corrupt-1"), original) << "the old file is kept as it was";
        ASSERT_EQ(Log::Entries().size(), 1u);
        EXPECT_NE(Log::Entries()[0].text.find("carried over its 3 entries (key, type, value)"),
                  std::string::npos)
            << Log::Entries()[0].text;
        // The carried entries must already be in the new file, since nothing is committed between
        // loading them and closing.
        file.reset();
        EXPECT_EQ(SettingsFile::OpenSqlite(p)->LoadAll(), carried);
    }
}

TEST_F(SettingsFileTest, AFileNotClosedCleanlyGetsTheFullCheck) {
    // An index whose entries no longer match its definition: only the full check notices.
    auto makeBrokenIndex = [](const std::string& p) {
        QueryRows(p,
                  "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value); "
                  "INSERT INTO settings VALUES ('a', 'int', 1), ('b', 'string', 'x'); "
                  "CREATE INDEX byValue ON settings(value)");
        QueryRows(
            p,
            "PRAGMA writable_schema=ON; "
            "UPDATE sqlite_schema SET sql = 'CREATE INDEX byValue ON settings(type)' WHERE name = 'byValue'");
    };
    // The same broken file is opened both ways. Closed cleanly it is accepted without a warning;
    // with a journal beside it the full check runs, finds the mismatch and sets the file aside.
    for (const bool unclean : {false, true}) {
        SCOPED_TRACE(unclean ? "not closed cleanly" : "closed cleanly");
        test::TempDir here;
        const std::string p = here / "settings.db";
        makeBrokenIndex(p);
        // A writer that dies without closing leaves its log beside the file.
        if (unclean) test::WriteBytes(p + "-journal", {});
        Log::Clear();
        auto file = SettingsFile::OpenSqlite(p);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(fs::exists(p + ".corrupt-1"), unclean);
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "integrity check"), unclean);
    }
}

TEST_F(SettingsFileTest, ASaveThatKeepsFailingIsLoggedOnceAndAgainWhenItWorks) {
    auto file = SettingsFile::OpenSqlite(path);
    QueryRows(path,
              "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Log::Clear();
    // Every commit must still return false, even though only the first failure is logged; a caller
    // cannot rely on the log to learn that a save failed.
    for (int frame = 0; frame < 2000; ++frame) EXPECT_FALSE(file->Commit({Set("a", int64_t{frame})}));
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_EQ(Log::Entries()[0].level, LogLevel::Error);
    QueryRows(path, "DROP TRIGGER refuse");
    EXPECT_TRUE(file->Commit({Set("a", int64_t{1})}));
    // The message carries the number of failures, 2000 here, which the single error line could not
    // tell.
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "saving is working again after 2000 failures"));
}

TEST_F(SettingsFileTest, AReadOnlyFileIsNamedAsSuch) {
    // Root can write whatever the permission bits say, so the file would not be read-only for it.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    ASSERT_TRUE(SettingsFile::OpenSqlite(path)->Commit({Set("a", int64_t{1})}));
    fs::permissions(path, fs::perms::owner_read);
    auto file = SettingsFile::OpenSqlite(path);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "is read-only"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->LoadAll(), (Entries{{"a", int64_t{1}}})) << "played with what it holds";
    // True here means that the game may go on, not that the value 2 was stored.
    EXPECT_TRUE(file->Commit({Set("a", int64_t{2})})) << "skipped: the player was told once";
    fs::permissions(path, fs::perms::owner_all);
}

TEST_F(SettingsFileTest, APlaceThatCannotHoldAFileGivesNoneAndTouchesNothing) {
    fs::create_directory(dir / "a folder");
    // In one path the parent folder is missing, in the other a folder stands where the file should
    // be. Both give a null pointer, which callers must check, and an error naming the path.
    for (const std::string& p : {dir / "missing/settings.db", dir / "a folder"}) {
        SCOPED_TRACE(p);
        Log::Clear();
        EXPECT_EQ(SettingsFile::OpenSqlite(p), nullptr);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, p));
    }
    EXPECT_TRUE(fs::is_directory(dir / "a folder"));
    // A folder is not a damaged settings file, so it must not be renamed out of the way.
    EXPECT_FALSE(fs::exists(dir / "a folder.corrupt-1"));
}

// Reads whole int64 values from the pipe until the writer's end is closed or `wanted` arrived.
bool ReadCommitted(int fd, int64_t& last, int64_t& count, int64_t wanted) {
    // Count and last are only ever moved on by whole values, so a second call with the same
    // variables continues where the first stopped.
    while (count < wanted) {
        int64_t value;
        size_t got = 0;
        // A pipe may deliver fewer bytes than asked for, so the eight bytes of a value are
        // gathered over as many reads as it takes.
        while (got < sizeof value) {
            const ssize_t n = read(fd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
            // Zero is the end of the pipe and a negative number an error; either way a value
            // received in part is dropped and last keeps the previous one.
            if (n <= 0) return false;
            got += static_cast<size_t>(n);
        }
        last = value;
        ++count;
    }
    return true;
}

TEST_F(SettingsFileTest, CommittedWritesSurviveTheWriterBeingKilled) {
    std::mt19937 rng(99);
    // The first number not yet stored. It carries over between rounds, so all five rounds extend
    // the same file and each also checks the data of the rounds before it.
    int64_t next = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The parent has no settings file open at this point, as the one from the last round ended
        // with the loop body. SQLite connections must not be carried across a fork, so the child
        // opens its own.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The writer: commits in a loop and reports each commit only once Commit has returned.
            close(fds[0]);
            auto file = SettingsFile::OpenSqlite(path);
            if (!file) _exit(2);
            for (int64_t i = next;; ++i) {
                // Both changes are in one batch, so "last" tells exactly which numbered keys have
                // to exist.
                if (!file->Commit({Set("key_" + std::to_string(i), i), Set("last", i)})) _exit(3);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        // The parent must drop its copy of the writing end, or the pipe would never report its end
        // after the child dies and the second read would wait forever.
        close(fds[1]);
        // Starting at next - 1 means that with no report at all the newest number of the previous
        // round is still required.
        int64_t last = next - 1, count = 0;
        // Between 50 and 449 reports, from a fixed seed, so the kill falls at a different depth
        // each round but the numbers repeat from run to run.
        const int64_t killAfter = 50 + static_cast<int64_t>(rng() % 400);
        const bool alive = ReadCommitted(fds[0], last, count, killAfter);
        // SIGKILL cannot be caught, so the child gets no chance to close the file or finish a
        // batch.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // Reports already in the pipe outlive the child. They are read to the end so that last is
        // the newest one sent, not just the one that triggered the kill.
        ReadCommitted(fds[0], last, count, std::numeric_limits<int64_t>::max());  // what it sent before dying
        close(fds[0]);
        ASSERT_TRUE(alive) << "the writer stopped on its own, status " << status;
        // The child must have died from the signal; leaving through one of its own exit codes
        // would mean that a commit or a report failed.
        ASSERT_TRUE(WIFSIGNALED(status));

        Log::Clear();
        auto file = SettingsFile::OpenSqlite(path);
        ASSERT_NE(file, nullptr);
        // Recovery after a kill is ordinary work for SQLite, so opening must neither warn nor set
        // the file aside. The message is evaluated only on failure, when there is a first entry to
        // show.
        EXPECT_TRUE(Log::Entries().empty()) << Log::Format(Log::Entries().front());
        const Entries all = file->LoadAll();
        // Every reported commit is there; a commit that landed just before the kill may be too.
        const int64_t stored = std::get<int64_t>(all.at("last"));
        ASSERT_GE(stored, last);
        // The child commits before it reports, so at most one batch can be unreported: killed
        // between the two for number 120, it leaves last at 119 and 120 stored.
        ASSERT_LE(stored, last + 1);
        for (int64_t i = 0; i <= stored; ++i) {
            auto it = all.find("key_" + std::to_string(i));
            ASSERT_NE(it, all.end()) << "key_" << i << " lost";
            ASSERT_EQ(std::get<int64_t>(it->second), i);
        }
        // A key beyond "last" would be one half of a batch, which must not exist without the
        // other.
        EXPECT_EQ(all.count("key_" + std::to_string(stored + 1)), 0u);
        next = stored + 1;
    }
}

}  // namespace
}  // namespace zd
