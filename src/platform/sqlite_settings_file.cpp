#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <random>
#include <thread>

#include "platform/log.h"
#include "platform/repeated_failure.h"
#include "platform/settings_file.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// A writer holding the file (the sqlite3 client, say) makes us wait this long before a commit
// fails; the store keeps its pending writes and tries again next frame, so a short wait is enough.
constexpr int kBusyTimeoutMs = 200;
constexpr int kBusyOpenTries = 10;

// Files SQLite keeps beside the database. A leftover rollback journal must move with a corrupt file:
// left behind, SQLite would play it back into the fresh one.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Marks a database as a settings file of this game, in the header's application id ("ZDst").
constexpr int32_t kApplicationId = 0x5A447374;

enum class OpenStatus { Ok, Corrupt, Failed, ForeignLog };

// One row of a settings table of another layout, as stored, to carry into a fresh table.
struct CarriedRow {
    std::string key, type;
    int storage = SQLITE_NULL;
    int64_t whole = 0;
    double number = 0;
    std::string bytes;  // text or blob
};

struct Opened {
    Opened() = default;
    Opened(OpenStatus s, std::string why = "", sqlite3* handle = nullptr)
        : status(s), reason(std::move(why)), db(handle) {}
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
    sqlite3* db = nullptr;
    std::vector<CarriedRow> carried;  // a table of another layout: every row that could be read
    int32_t identity = 0;             // the file's own number, in the header's user version
    std::vector<std::string> notes;   // warnings about the file, logged once it is open
    bool busy = false;                // another connection held the file for longer than we waited
};

// The fields of the 100-byte header this store looks at, as they are in the file itself: a log
// beside it changes what SQLite reads but not these bytes.
struct Header {
    bool exists = false;
    uint64_t size = 0;
    int32_t userVersion = 0;
    int32_t applicationId = 0;
};

uint32_t BigEndian(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// What a failed call means for the player, in words: read-only, a full disk and the like, rather
// than the step that happened to notice it.
std::string CauseOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_READONLY:
            return "the file or its folder is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "no permission to write the file";
        case SQLITE_CANTOPEN:
            return "the file cannot be opened (a read-only folder, or no permission)";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_IOERR:
            return "a disk error";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds the file";
        case SQLITE_NOMEM:
            return "out of memory";
        default:
            return "";
    }
}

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

std::string ColumnTextOf(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(st, column)) : "";
}

// A quoted SQL name: names of tables and triggers come from the file.
std::string QuotedName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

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
struct Layout {
    bool present = false;
    bool hasKey = false, hasType = false, hasValue = false;
};

int CheckLayout(sqlite3* db, Layout& layout, std::string& problem, const std::string& table = "settings") {
    const std::string sql = "PRAGMA table_info(" + QuotedName(table) + ")";
    Statement st(db, sql.c_str());
    if (!st.ok()) return st.prepareCode();
    std::string columns;
    bool keyIsPrimary = false;
    int count = 0, rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st.get(), 1);
        std::string n = name ? reinterpret_cast<const char*>(name) : "";
        if (n == "key" && sqlite3_column_int(st.get(), 5) == 1) keyIsPrimary = true;
        layout.hasKey = layout.hasKey || n == "key";
        layout.hasType = layout.hasType || n == "type";
        layout.hasValue = layout.hasValue || n == "value";
        columns += (count++ ? ", " : "") + n;
    }
    bool& present = layout.present;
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
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const std::string cause = CauseOf(rc);
    // "integrity check failed" for a read-only folder would send the player looking for damage.
    r.reason = cause.empty() ? what + ": " + detail : cause + " (" + detail + ")";
    r.busy = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
    sqlite3_close(db);
    return r;
}

// Reads every row of a settings table whose layout differs harmlessly from ours (extra columns,
// UNIQUE instead of a primary key, another column order): all it needs is a key and a value.
std::vector<CarriedRow> ReadRowsOfOtherLayout(sqlite3* db, bool hasType,
                                              const std::string& table = "settings") {
    std::vector<CarriedRow> rows;
    const std::string sql =
        std::string(hasType ? "SELECT key, type, value FROM " : "SELECT key, NULL, value FROM ") +
        QuotedName(table);
    Statement st(db, sql.c_str());
    if (!st.ok()) return rows;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        if (sqlite3_column_type(st.get(), 0) == SQLITE_NULL) continue;
        CarriedRow r;
        auto text = [&](int column) {
            const void* p = sqlite3_column_blob(st.get(), column);
            return p ? std::string(static_cast<const char*>(p), sqlite3_column_bytes(st.get(), column)) : "";
        };
        r.key = text(0);
        r.storage = sqlite3_column_type(st.get(), 2);
        if (r.storage == SQLITE_INTEGER) r.whole = sqlite3_column_int64(st.get(), 2);
        if (r.storage == SQLITE_FLOAT) r.number = sqlite3_column_double(st.get(), 2);
        if (r.storage == SQLITE_TEXT || r.storage == SQLITE_BLOB) r.bytes = text(2);
        r.type = text(1);
        if (!hasType || sqlite3_column_type(st.get(), 1) == SQLITE_NULL)
            r.type = r.storage == SQLITE_INTEGER ? "int" : r.storage == SQLITE_FLOAT ? "float" : "string";
        rows.push_back(std::move(r));
    }
    return rows;
}

// Writes carried rows into the fresh table in one transaction, as they were stored.
bool WriteCarriedRows(sqlite3* db, const std::vector<CarriedRow>& rows) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    Statement st(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
    bool ok = st.ok();
    for (const CarriedRow& r : rows) {
        if (!ok) break;
        sqlite3_reset(st.get());
        sqlite3_bind_text(st.get(), 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(st.get(), 2, r.type.data(), static_cast<int>(r.type.size()), SQLITE_STATIC);
        switch (r.storage) {
            case SQLITE_INTEGER:
                sqlite3_bind_int64(st.get(), 3, r.whole);
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(st.get(), 3, r.number);
                break;
            case SQLITE_TEXT:
                sqlite3_bind_text(st.get(), 3, r.bytes.data(), static_cast<int>(r.bytes.size()),
                                  SQLITE_STATIC);
                break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(st.get(), 3, r.bytes.data(), static_cast<int>(r.bytes.size()),
                                  SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_null(st.get(), 3);
        }
        ok = sqlite3_step(st.get()) == SQLITE_DONE;
    }
    st = Statement();
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Looks at the first bytes before SQLite opens the file: SQLite would take a -wal beside a file
// it cannot read for its own and truncate it, and that log must be moved aside as it was found. A
// file cut short is caught here too: SQLite reads a file shorter than one page as an empty
// database and would start afresh over it without a word.
Opened CheckHeader(const std::string& path, Header& header) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) return {OpenStatus::Ok};
    // Only a file can be a broken settings file; a folder in its place is not ours to move.
    if (!fs::is_regular_file(status)) return {OpenStatus::Failed, "not a regular file"};
    header.exists = true;
    header.size = fs::file_size(path, ec);
    if (ec) return {OpenStatus::Failed, "cannot read the file size: " + ec.message()};
    if (header.size == 0) return {OpenStatus::Ok};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {OpenStatus::Failed, "cannot read the file"};
    static constexpr char kMagic[16] = "SQLite format 3";  // and its terminating NUL
    unsigned char head[100] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const auto got = static_cast<size_t>(in.gcount());
    if (got < sizeof kMagic || std::memcmp(head, kMagic, sizeof kMagic) != 0)
        return {OpenStatus::Corrupt, "not a SQLite database"};
    uint32_t pageSize = BigEndian(head + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const uint32_t pages = BigEndian(head + 28, 4);
    // The page count is only kept up to date when the change counter matches its "valid for".
    const bool countValid = BigEndian(head + 24, 4) == BigEndian(head + 92, 4);
    if (got < sizeof head || pageSize < 512 || header.size % pageSize != 0 ||
        (countValid && !fs::exists(path + "-wal") && uint64_t{pages} * pageSize > header.size))
        return {OpenStatus::Corrupt,
                "cut short: " + std::to_string(header.size) + " bytes, not whole pages of the database"};
    header.userVersion = static_cast<int32_t>(BigEndian(head + 60, 4));
    header.applicationId = static_cast<int32_t>(BigEndian(head + 68, 4));
    return {OpenStatus::Ok};
}

int32_t PragmaInt(sqlite3* db, const char* sql, int& rc) {
    std::string text;
    rc = QueryText(db, sql, &text);
    return rc == SQLITE_OK ? static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)) : 0;
}

// Triggers are not ours: one planted in the file could delete rows on every save. Each is named
// and, when the file may be written, dropped.
int DropTriggers(sqlite3* db, bool writable, std::vector<std::string>& notes) {
    std::vector<std::string> names;
    {
        Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'trigger'");
        if (!st.ok()) return st.prepareCode();
        while (sqlite3_step(st.get()) == SQLITE_ROW) names.push_back(ColumnTextOf(st.get(), 0));
    }
    for (const std::string& name : names) {
        if (!writable) {
            notes.push_back("holds a trigger '" + name +
                            "' that the game did not make; it is read-only, "
                            "so the trigger stays");
            continue;
        }
        const int rc = QueryText(db, ("DROP TRIGGER " + QuotedName(name)).c_str(), nullptr);
        if (rc != SQLITE_OK) return rc;
        notes.push_back("held a trigger '" + name + "' that the game did not make; it was removed");
    }
    return SQLITE_OK;
}

// Tables other than ours: a settings table renamed away leaves the game a fresh start unless its
// rows are carried back. The first with a key and a value column is read.
std::vector<CarriedRow> RowsOfARenamedTable(sqlite3* db, std::vector<std::string>& notes);

bool Exists(const fs::path& p);

// The file name as an SQLite URI, for opening read-only.
std::string FileUri(const std::string& path, const char* query) {
    std::string out = "file:";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x20 || c >= 0x7f) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "?" + query;
}

// The store writes nowhere when it may not: the file or its folder is read-only for us. Asked
// before opening so a read-only folder plays from what the file holds instead of from nothing.
bool MayWrite(const std::string& path, const Header& header) {
    const std::string folder =
        fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string();
    if (::access(folder.c_str(), W_OK) != 0) return false;
    return !header.exists || ::access(path.c_str(), W_OK) == 0;
}

std::vector<CarriedRow> RowsOfARenamedTable(sqlite3* db, std::vector<std::string>& notes) {
    std::vector<std::string> tables;
    {
        Statement st(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        if (!st.ok()) return {};
        while (sqlite3_step(st.get()) == SQLITE_ROW) tables.push_back(ColumnTextOf(st.get(), 0));
    }
    if (tables.empty()) return {};
    std::string list;
    for (const std::string& t : tables) list += (list.empty() ? "'" : ", '") + t + "'";
    for (const std::string& t : tables) {
        Layout layout;
        std::string problem;
        if (CheckLayout(db, layout, problem, t) != SQLITE_OK || !layout.hasKey || !layout.hasValue) continue;
        std::vector<CarriedRow> rows = ReadRowsOfOtherLayout(db, layout.hasType, t);
        notes.push_back("has no settings table but tables " + list + "; carried the " +
                        std::to_string(rows.size()) + " entries of '" + t + "' into a new settings table");
        return rows;
    }
    notes.push_back("has no settings table but tables " + list +
                    "; none holds settings, so the game starts "
                    "afresh beside them");
    return {};
}

// Opens or creates the file, checks that it is a sound settings database and sets it up for writing.
// Read-only, it is only checked: nothing is created, dropped or carried.
Opened OpenAndCheck(const std::string& path, bool writable) {
    Header header;
    if (Opened checked = CheckHeader(path, header); checked.status != OpenStatus::Ok) return checked;
    const bool uncleanClose = Exists(path + "-wal") || Exists(path + "-journal");
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    bool immutable = false;
    if (writable) {
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        if (!header.exists) return {OpenStatus::Failed, "the folder is read-only and holds no settings file"};
        // A log beside the file needs its index file, which a read-only folder may not let SQLite
        // make; the file alone is then read as it is.
        immutable = !(Exists(path + "-wal") && Exists(path + "-shm"));
        rc = sqlite3_open_v2(FileUri(path, immutable ? "immutable=1" : "mode=ro").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    if (rc != SQLITE_OK) return Classify(db, rc, "cannot open");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file is known to be ours, closing must not copy a log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::vector<std::string> notes;
    if (header.exists && header.size == 0)
        notes.push_back("was empty (0 bytes); the game starts afresh in it");
    if (!writable && immutable && Exists(path + "-wal"))
        notes.push_back(
            "has a log beside it that a read-only folder does not let the game read; "
            "playing with what the file itself holds");

    // A log that belongs to another database would replace this file's pages when read: the
    // header as SQLite sees it (the log applied) must name the same file as the bytes on disk.
    int32_t appId = PragmaInt(db, "PRAGMA application_id", rc);
    if (rc != SQLITE_OK) return Classify(db, rc, "integrity check failed");
    int32_t identity = PragmaInt(db, "PRAGMA user_version", rc);
    if (rc != SQLITE_OK) return Classify(db, rc, "integrity check failed");
    const bool ours = header.applicationId == kApplicationId;
    if (!immutable && (appId != header.applicationId || (ours && identity != header.userVersion))) {
        sqlite3_close(db);
        return {OpenStatus::ForeignLog, "its log " + path + "-wal belongs to another database"};
    }

    // Opening is lazy: the first read is what notices a file that is not a database at all. A log
    // or journal left beside the file means it was not closed cleanly (a crash, a power cut): then
    // the full check, which also finds indexes that disagree with their table.
    std::string check;
    rc = QueryText(db, uncleanClose ? "PRAGMA integrity_check" : "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return Classify(db, rc, "integrity check failed");
    if (check != "ok") {
        sqlite3_close(db);
        return {OpenStatus::Corrupt, "integrity check: " + check};
    }

    Layout layout;
    std::string problem;
    rc = CheckLayout(db, layout, problem);
    const bool present = layout.present;
    if (rc != SQLITE_OK) return Classify(db, rc, "cannot read the table layout");
    if (!problem.empty()) {
        Opened r{OpenStatus::Corrupt, problem};
        if (layout.hasKey && layout.hasValue) r.carried = ReadRowsOfOtherLayout(db, layout.hasType);
        sqlite3_close(db);
        return r;
    }
    if ((rc = DropTriggers(db, writable, notes)) != SQLITE_OK)
        return Classify(db, rc, "cannot remove a trigger");
    std::vector<CarriedRow> renamed;
    if (!present) renamed = RowsOfARenamedTable(db, notes);
    if (!writable) {
        Opened r{OpenStatus::Ok, "", db};
        r.notes = std::move(notes);
        r.carried = std::move(renamed);  // read, never written
        return r;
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
        if (!renamed.empty() && !WriteCarriedRows(db, renamed))
            return Classify(db, sqlite3_errcode(db), "cannot carry rows over");
    }
    // A file without our mark (new, or from an older game) gets one, and the file itself holds it
    // from now on, so a log from elsewhere can be told apart at the next start.
    if (!ours || identity == 0) {
        uint32_t fresh = 0;
        while (fresh == 0 || fresh > 0x7fffffff) fresh = static_cast<uint32_t>(std::random_device{}());
        identity = static_cast<int32_t>(fresh);
        const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                 "; PRAGMA user_version=" + std::to_string(identity);
        if ((rc = sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return Classify(db, rc, "cannot mark the file");
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    Opened r{OpenStatus::Ok, "", db};
    r.identity = identity;
    r.notes = std::move(notes);
    return r;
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
    return ColumnTextOf(st, column);
}

// Copies the log into the file after each batch, on a thread and connection of its own: the copy
// syncs the disk (some 9 ms a batch here, against 0.25 ms for the commit itself), which must not
// fall into a frame. Passive, it never holds up the game's next commit; batches that arrive while
// it copies are taken in one go.
class Checkpointer {
  public:
    explicit Checkpointer(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return;
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // The game's own connection closes last and makes the final copy.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        thread_ = std::thread([this] { Run(); });
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;
    ~Checkpointer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        sqlite3_close(db_);
    }
    void Request() {
        {
            std::lock_guard lock(mutex_);
            wanted_ = true;
        }
        wake_.notify_one();
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || wanted_; });
            if (stopping_) return;
            wanted_ = false;
            lock.unlock();
            // A connection that has read nothing does not know the file keeps a log, and its
            // checkpoint would do nothing: one read of the schema first.
            QueryText(db_, "PRAGMA schema_version", nullptr);
            sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false, stopping_ = false;
    std::thread thread_;
};

class SqliteSettingsFile : public SettingsFile {
  public:
    SqliteSettingsFile(std::string path, sqlite3* db, int32_t identity, bool readOnly,
                       std::vector<CarriedRow> unsaved)
        : path_(std::move(path)), db_(db), readOnly_(readOnly), unsaved_(std::move(unsaved)) {
        if (readOnly_) return;
        upsert_ = Statement(db, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)");
        erase_ = Statement(db, "DELETE FROM settings WHERE key = ?1");
        // Every commit writes the file's mark again, so each commit in the log carries the header
        // page that names its file.
        mark_ = "PRAGMA user_version=" + std::to_string(identity);
        checkpointer_ = std::make_unique<Checkpointer>(path_);
    }

    ~SqliteSettingsFile() override {
        checkpointer_.reset();
        upsert_ = Statement();
        erase_ = Statement();
        // The last connection to close copies the log into the file and removes it: the file alone
        // then holds everything, for a backup or a move that copies only settings.db.
        if (!readOnly_) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        sqlite3_close(db_);
    }

    bool Ready() const { return readOnly_ || (upsert_.ok() && erase_.ok()); }

    std::map<std::string, SettingValue> LoadAll() override {
        std::map<std::string, SettingValue> entries;
        // Rows of a renamed table a read-only file could not carry over are played with all the same.
        for (const CarriedRow& r : unsaved_) entries[r.key] = ValueOf(r);
        if (readOnly_ && !unsaved_.empty()) return entries;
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
        // Read-only: the game plays on from memory; the player was told once, at opening.
        if (changes.empty() || readOnly_) return true;
        if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return CommitFailed("cannot start a transaction");
        if (sqlite3_exec(db_, mark_.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return CommitFailed("cannot write the file's mark");
        for (const SettingChange& c : changes) {
            if (!Apply(c)) return CommitFailed("cannot write \"" + c.key + "\"");
        }
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return CommitFailed("cannot commit");
        // Copied into the file right after, so the file alone is never more than a batch behind.
        checkpointer_->Request();
        if (auto line = failures_.Succeeded()) Log::Info("settings file " + path_ + ": saving is " + *line);
        return true;
    }

  private:
    static SettingValue ValueOf(const CarriedRow& r) {
        if (r.storage == SQLITE_INTEGER) return r.whole;
        if (r.storage == SQLITE_FLOAT) return r.number;
        return r.bytes;
    }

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
        const std::string cause = CauseOf(sqlite3_extended_errcode(db_));
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // The store retries every frame: one line now, then one a minute with a count.
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (auto line = failures_.Failed(now, "settings file " + path_ + ": " + what + " (" +
                                                  (cause.empty() ? reason : cause + ": " + reason) +
                                                  "); nothing of this batch was saved"))
            Log::Error(*line);
        return false;
    }

    std::string path_;
    sqlite3* db_;
    bool readOnly_;
    std::vector<CarriedRow> unsaved_;
    std::string mark_;
    std::unique_ptr<Checkpointer> checkpointer_;
    Statement upsert_;
    Statement erase_;
    RepeatedFailure failures_;
};

// Moves a log that belongs to another database beside the file as "<path>.foreign-<n>-wal", with
// its index, so the file opens with its own data and the log is kept for whoever wants it.
bool MoveForeignLogAside(const std::string& path, std::string& aside, std::string& error) {
    for (int n = 1;; ++n) {
        aside = path + ".foreign-" + std::to_string(n);
        if (!Exists(aside + "-wal") && !Exists(aside + "-shm")) break;
    }
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            error = "cannot move " + path + suffix + " aside: " + ec.message();
            return false;
        }
    }
    aside += "-wal";
    return true;
}

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::OpenSqlite(const std::string& path) {
    Header header;
    CheckHeader(path, header);
    const bool writable = MayWrite(path, header);
    Opened opened = OpenAndCheck(path, writable);
    // A second game started on the same folder finds the file held while the first sets it up:
    // waiting a little lets it share the file instead of playing on with nothing saved.
    for (int tries = 0; opened.status == OpenStatus::Failed && opened.busy && tries < kBusyOpenTries;
         ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        opened = OpenAndCheck(path, writable);
    }
    if (opened.status == OpenStatus::ForeignLog) {
        std::string aside, error;
        if (!MoveForeignLogAside(path, aside, error)) {
            Log::Error("settings file " + path + ": " + opened.reason + ", and " + error);
            return nullptr;
        }
        Log::Warning("settings file " + path + ": " + opened.reason + "; moved it to " + aside +
                     " and kept the file's own entries");
        opened = OpenAndCheck(path, writable);
    }
    if (opened.status == OpenStatus::Corrupt && writable) {
        std::string aside, error;
        if (!MoveAside(path, aside, error)) {
            Log::Error("settings file " + path + " is unreadable (" + opened.reason + ") and " + error);
            return nullptr;
        }
        const std::vector<CarriedRow> carried = std::move(opened.carried);
        const std::string reason = opened.reason;
        opened = OpenAndCheck(path, writable);
        std::string kept;
        if (!carried.empty()) {
            const bool ok = opened.status == OpenStatus::Ok && WriteCarriedRows(opened.db, carried);
            kept = ok ? "; carried over its " + std::to_string(carried.size()) + " entries (key, type, value)"
                      : "; could not carry over its " + std::to_string(carried.size()) +
                            " entries, which stay in the old file";
        }
        Log::Warning("settings file " + path + " is unreadable (" + reason + "); moved it to " + aside +
                     " and started a fresh one" + kept);
    }
    if (opened.status != OpenStatus::Ok) {
        Log::Error("settings file " + path + ": " + (writable ? "" : "read-only and ") + opened.reason);
        return nullptr;
    }
    for (const std::string& note : opened.notes) Log::Warning("settings file " + path + " " + note);
    // Said once: the game plays with what the file holds, and every save is skipped quietly.
    if (!writable || sqlite3_db_readonly(opened.db, "main") == 1)
        Log::Warning("settings file " + path +
                     " is read-only; the game plays with what it holds, and progress will not be saved");
    const bool readOnly = !writable || sqlite3_db_readonly(opened.db, "main") == 1;
    auto file = std::make_unique<SqliteSettingsFile>(
        path, opened.db, opened.identity, readOnly,
        readOnly ? std::move(opened.carried) : std::vector<CarriedRow>{});
    if (!file->Ready()) {
        Log::Error("settings file " + path + ": cannot prepare its statements: " + sqlite3_errmsg(opened.db));
        return nullptr;
    }
    return file;
}

}  // namespace zd
