/*
 * Checks that the settings in memory read back the same from their SQLite file.
 * SavedValuesMismatch flushes the store, loads the rows through its own read-only connection and
 * compares them with the store's values. It returns the first problem as text, or nullopt when all
 * match; keys found only on disk are not reported.
 */
#include "app/explore_saved.h"

#include <sqlite3.h>

#include <map>

#include "engine/engine.h"
#include "platform/log.h"

namespace zd {
namespace {

// NULL and blob columns give nullopt, so their row is left out and its key later counts as not
// read back.
std::optional<SettingValue> Column(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return SettingValue(static_cast<int64_t>(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return SettingValue(sqlite3_column_double(st, i));
        case SQLITE_TEXT:
            return SettingValue(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        default:
            return std::nullopt;
    }
}

std::string Show(const SettingValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return "'" + Log::Excerpt(*s, 40) + "'";
    if (auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return std::to_string(std::get<double>(v));
}

// The stored type must match too: integer 1 and float 1.0 differ.
bool Same(const SettingValue& a, const SettingValue& b) {
    if (a.index() == b.index()) {
        // A float that went through the file may come back a double apart in its last bits.
        if (auto* x = std::get_if<double>(&a))
            return static_cast<float>(*x) == static_cast<float>(std::get<double>(b));
        return a == b;
    }
    return false;
}

}  // namespace

std::optional<std::string> SavedValuesMismatch(const std::string& path) {
    SettingsStore& store = Engine::Get().settings;
    // Must come before the read, or values still waiting to be written would look lost.
    if (!store.Flush()) return "the settings could not be committed to " + path;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. SQLite usually
        // hands back a handle even when opening fails, and it has to be closed as well.
        std::string why = db ? sqlite3_errmsg(db) : "no memory";
        sqlite3_close(db);
        return "the settings file " + path + " does not open: " + why;
    }
    std::map<std::string, SettingValue> onDisk;
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> problem;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK) {
        problem = "the settings file " + path + " does not read: " + sqlite3_errmsg(db);
    } else {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(st, 0);
            // SQLite's text pointer lasts only until the next step, so the key is copied into the
            // map here.
            if (auto v = Column(st, 1); key && v) onDisk[reinterpret_cast<const char*>(key)] = *v;
        }
        // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means that all rows were
        // read.
        if (rc != SQLITE_DONE) problem = "reading " + path + " stopped: " + sqlite3_errmsg(db);
    }
    // The statement goes first, because sqlite3_close refuses while one is open; finalizing null
    // after a failed prepare does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // After a broken read the map may be partial, and comparing it would report values as missing.
    if (problem) return problem;
    for (const auto& [key, value] : store.values()) {
        auto it = onDisk.find(key);
        if (it == onDisk.end())
            return "saved value " + key + " = " + Show(value) + " does not read back from " + path;
        if (!Same(it->second, value))
            return "saved value " + key + " reads back as " + Show(it->second) + ", not " + Show(value);
    }
    return std::nullopt;
}

}  // namespace zd
