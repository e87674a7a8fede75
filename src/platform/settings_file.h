#pragma once
// The settings file on disk: one SQLite database, table settings(key TEXT PRIMARY KEY, type TEXT, value).
// The engine's settings store keeps everything in memory and hands batches of changes to this class.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zd {

/// One stored value: an int, a float or a text. The type column holds "int", "float" or "string".
using SettingValue = std::variant<int64_t, double, std::string>;

struct SettingChange {
    std::string key;
    std::optional<SettingValue> value;  // none = delete the key
};

class SettingsFile {
  public:
    virtual ~SettingsFile() = default;
    /// Every stored entry.
    virtual std::map<std::string, SettingValue> LoadAll() = 0;
    /// Commits all changes in one transaction. Returns false (and logs) if the commit failed;
    /// nothing of the batch is then applied.
    virtual bool Commit(const std::vector<SettingChange>& changes) = 0;

    /// Opens (or creates) the SQLite file at `path`. A file that is not a readable settings database
    /// (not SQLite, truncated, wrong table layout) is moved aside to "<path>.corrupt-<n>", logged as a
    /// warning, and a fresh empty file is started. Returns none (and logs an error) only if no file can
    /// be used at all: no such folder, a folder in its place, no permission, or another writer holding
    /// it; nothing is moved aside then.
    static std::unique_ptr<SettingsFile> OpenSqlite(const std::string& path);
    /// A store that keeps nothing on disk (tests, or a data folder that cannot be written).
    static std::unique_ptr<SettingsFile> InMemory();
};

}  // namespace zd
