#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/log.h"
#include "platform/settings_file.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// A writer holding the file (the sqlite3 client, say) makes us wait this long before a commit
// fails; the store keeps its pending writes and tries again next frame, so a short wait is enough.
constexpr int kBusyTimeoutMs = 200;

// Files SQLite keeps beside the database. A leftover rollback journal must move with a corrupt file:
// left behind, SQLite would play it back into the fresh one.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class OpenStatus { Ok, Corrupt, Failed };

struct Opened {
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
    sqlite3* db = nullptr;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& o) noexcept : stmt_(o.stmt_), rc_(o.rc_) { o.stmt_ = nullptr; }
    Statement& operator=(Statement&& o) noexcept {
        std::swap(stmt_, o.stmt_);
        std::swap(rc_, o.rc_);
        return *this;
    }
    ~Statement() { sqlite3_finalize(stmt_); }

    bool ok() const { return stmt_ != nullptr; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Runs one statement that may return rows and hands back the first column of the first row.
int QueryText(sqlite3* db, const char* sql, std::string* firstValue) {
    Statement st(db, sql);
    if (!st.ok()) return st.prepareCode();
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        if (firstValue) {
            const unsigned char* text = sqlite3_column_text(st.get(), 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        while (rc == SQLITE_ROW) rc = sqlite3_step(st.get());
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks that an existing settings table has exactly the layout we write.
int CheckLayout(sqlite3* db, bool& present, std::string& problem) {
    Statement st(db, "PRAGMA table_info(settings)");
    if (!st.ok()) return st.prepareCode();
    std::string columns;
    bool keyIsPrimary = false;
    int count = 0, rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st.get(), 1);
        std::string n = name ? reinterpret_cast<const char*>(name) : "";
        if (n == "key" && sqlite3_column_int(st.get(), 5) == 1) keyIsPrimary = true;
        columns += (count++ ? ", " : "") + n;
    }
    if (rc != SQLITE_DONE) return rc;
    present = count > 0;
    if (present && (columns != "key, type, value" || !keyIsPrimary))
        problem =
            "the settings table has columns (" + columns + ") instead of (key primary key, type, value)";
    return SQLITE_OK;
}

Opened Classify(sqlite3* db, int rc, const std::string& what) {
    Opened r;
    r.status = IsCorruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
    r.reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return r;
}

// Looks at the first bytes before SQLite opens the file: SQLite would take a -wal beside a file
// it cannot read for its own and truncate it, and that log must be moved aside as it was found.
Opened CheckHeader(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return {OpenStatus::Ok, "", nullptr};
    // Only a file can be a broken settings file; a folder in its place is not ours to move.
    if (!fs::is_regular_file(status)) return {OpenStatus::Failed, "not a regular file", nullptr};
    if (fs::file_size(path, ec) == 0 && !ec) return {OpenStatus::Ok, "", nullptr};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {OpenStatus::Failed, "cannot read the file", nullptr};
    static constexpr char kMagic[16] = "SQLite format 3";  // and its terminating NUL
    char head[16] = {};
    in.read(head, sizeof head);
    if (in.gcount() != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0)
        return {OpenStatus::Corrupt, "not a SQLite database", nullptr};
    return {OpenStatus::Ok, "", nullptr};
}

// Opens or creates the file, checks that it is a sound settings database and sets it up for writing.
Opened OpenAndCheck(const std::string& path) {
    if (Opened header = CheckHeader(path); header.status != OpenStatus::Ok) return header;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Classify(db, rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Opening is lazy: the first read is what notices a file that is not a database at all.
    std::string check;
    rc = QueryText(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return Classify(db, rc, "integrity check failed");
    if (check != "ok") {
        sqlite3_close(db);
        return {OpenStatus::Corrupt, "integrity check: " + check, nullptr};
    }

    bool present = false;
    std::string problem;
    rc = CheckLayout(db, present, problem);
    if (rc != SQLITE_OK) return Classify(db, rc, "cannot read the table layout");
    if (!problem.empty()) {
        sqlite3_close(db);
        return {OpenStatus::Corrupt, problem, nullptr};
    }

    // WAL with synchronous=NORMAL: a commit is one append to the log without an fsync, cheap enough
    // for a commit at the end of any frame with writes. A commit that returned is in the log, so it
    // survives the process being killed; a power cut may drop the last few commits but never
    // leaves a broken file. Where WAL is unavailable the rollback journal with full syncs is used.
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return Classify(db, rc, "cannot set the journal mode");
    const char* sync = mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    if ((rc = QueryText(db, sync, nullptr)) != SQLITE_OK) return Classify(db, rc, "cannot set syncing");

    if (!present) {
        rc = QueryText(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, type TEXT, value)",
                       nullptr);
        if (rc != SQLITE_OK) return Classify(db, rc, "cannot create the settings table");
    }
    return {OpenStatus::Ok, "", db};
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Moves the file and its companions to "<path>.corrupt-<n>" (first n not taken). Companions go
// first: if anything fails, the main file stays where it was and nothing is lost.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
        bool taken = Exists(aside);
        for (const char* suffix : kCompanionSuffixes) taken = taken || Exists(aside + suffix);
        if (!taken) break;
    }
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "cannot move " + path + suffix + " to " + aside + suffix + ": " + ec.message();
            return false;
        }
    }
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot move " + path + " to " + aside + ": " + ec.message();
        return false;
    }
    return true;
}

const char* StorageName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column)) : "";
}

class SqliteSettingsFile : public SettingsFile {
  public:
    SqliteSettingsFile(std::string path, sqlite3* db)
        : path_(std::move(path)),
          db_(db),
          upsert_(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)"),
          erase_(db, "DELETE FROM settings WHERE key = ?1") {}

    ~SqliteSettingsFile() override {
        upsert_ = Statement();
        erase_ = Statement();
        sqlite3_close(db_);
    }

    bool Ready() const { return upsert_.ok() && erase_.ok(); }

    std::map<std::string, SettingValue> LoadAll() override {
        std::map<std::string, SettingValue> entries;
        Statement st(db_, "SELECT key, type, value FROM settings");
        if (!st.ok()) {
            Log::Error("settings file " + path_ + ": cannot read: " + sqlite3_errmsg(db_));
            return entries;
        }
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            if (sqlite3_column_type(st.get(), 0) == SQLITE_NULL) {
                Log::Warning("settings file " + path_ + ": skipping an entry without a key");
                continue;
            }
            std::string key = ColumnText(st.get(), 0);
            entries[key] = ReadValue(st.get(), key);
        }
        if (rc != SQLITE_DONE)
            Log::Error("settings file " + path_ + ": reading stopped early: " + sqlite3_errmsg(db_));
        return entries;
    }

    bool Commit(const std::vector<SettingChange>& changes) override {
        if (changes.empty()) return true;
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return CommitFailed("cannot start a transaction");
        for (const SettingChange& c : changes) {
            if (!Apply(c)) return CommitFailed("cannot write \"" + c.key + "\"");
        }
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return CommitFailed("cannot commit");
        return true;
    }

  private:
    SettingValue ReadValue(sqlite3_stmt* st, const std::string& key) {
        const std::string type = ColumnText(st, 1);
        const int storage = sqlite3_column_type(st, 2);
        if (type == "int" && storage == SQLITE_INTEGER) return int64_t{sqlite3_column_int64(st, 2)};
        if (type == "float" && storage == SQLITE_FLOAT) return sqlite3_column_double(st, 2);
        // SQLite stores a NaN as NULL; this is how a NaN float comes back.
        if (type == "float" && storage == SQLITE_NULL) return std::numeric_limits<double>::quiet_NaN();
        if (type == "string" && storage == SQLITE_TEXT) return ColumnText(st, 2);
        Log::Warning("settings file " + path_ + ": entry \"" + key + "\" of type \"" + type + "\" holds a " +
                     StorageName(storage) + " value; reading it as text");
        return ColumnText(st, 2);
    }

    bool Apply(const SettingChange& c) {
        sqlite3_stmt* st = c.value ? upsert_.get() : erase_.get();
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (c.value) {
            if (auto* i = std::get_if<int64_t>(&*c.value)) {
                sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto* d = std::get_if<double>(&*c.value)) {
                sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 3, *d);
            } else {
                const std::string& s = std::get<std::string>(*c.value);
                sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }

    bool CommitFailed(const std::string& what) {
        const std::string reason = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("settings file " + path_ + ": " + what + " (" + reason +
                   "); nothing of this batch was saved");
        return false;
    }

    std::string path_;
    sqlite3* db_;
    Statement upsert_;
    Statement erase_;
};

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::OpenSqlite(const std::string& path) {
    Opened opened = OpenAndCheck(path);
    if (opened.status == OpenStatus::Corrupt) {
        std::string aside, error;
        if (!MoveAside(path, aside, error)) {
            Log::Error("settings file " + path + " is unreadable (" + opened.reason + ") and " + error);
            return nullptr;
        }
        Log::Warning("settings file " + path + " is unreadable (" + opened.reason + "); moved it to " +
                     aside + " and started a fresh one");
        opened = OpenAndCheck(path);
    }
    if (opened.status != OpenStatus::Ok) {
        Log::Error("settings file " + path + ": " + opened.reason);
        return nullptr;
    }
    auto file = std::make_unique<SqliteSettingsFile>(path, opened.db);
    if (!file->Ready()) {
        Log::Error("settings file " + path + ": cannot prepare its statements: " + sqlite3_errmsg(opened.db));
        return nullptr;
    }
    return file;
}

}  // namespace zd
