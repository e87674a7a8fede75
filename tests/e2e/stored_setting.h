#pragma once
// Reads one entry of a game's settings file, as the game left it, for end-to-end checks.
#include <sqlite3.h>

#include <string>

namespace zd::test {

/// The stored text of `key` in the settings file `db`, or `absent` when there is none.
inline std::string StoredSetting(const std::string& db, const std::string& key,
                                 const std::string& absent = "(absent)") {
    sqlite3* h = nullptr;
    std::string out = absent;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT CAST(value AS TEXT) FROM settings WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (st && sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

/// Replaces (or, with `type` empty, deletes) one entry of the settings file, as an older game or a
/// damaged file would have left it. `type` is the store's type name ("int", "float", "string").
inline void PutStoredSetting(const std::string& db, const std::string& key, const std::string& type,
                             const std::string& value) {
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h,
                           type.empty()
                               ? "DELETE FROM settings WHERE key = ?1"
                               : "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (!type.empty()) {
            sqlite3_bind_text(st, 2, type.c_str(), -1, SQLITE_TRANSIENT);
            if (type == "int")
                sqlite3_bind_int64(st, 3, std::stoll(value));
            else
                sqlite3_bind_text(st, 3, value.c_str(), -1, SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
}

}  // namespace zd::test
