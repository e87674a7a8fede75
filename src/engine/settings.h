#pragma once
// The settings store: ints, floats and texts by key. Writes go to memory at once; Flush commits
// every pending write in one transaction. Whatever is still pending is committed at the end of each
// frame, at quit and when the game goes to the background, so a crash loses at most one frame.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/settings_file.h"

namespace zd {

class SettingsStore {
  public:
    SettingsStore();
    ~SettingsStore();
    /// Backs the store by a file (loads every entry). Pending writes of the old file are committed first.
    void Open(std::unique_ptr<SettingsFile> file);

    /// Commits what is pending and closes the file, which then holds everything by itself (no log
    /// beside it). Later writes stay in memory. Every way out of the game ends here.
    void Close();

    /// A stored whole number beyond int's range reads as the nearest int, with one warning per key.
    /// A value of another type reads as the default with one warning per key, except a number
    /// stored as text (or a whole float) that reads exactly as the type asked for.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Commits pending writes. Returns false if the file refused them (they stay pending).
    bool Flush();
    size_t size() const { return values_.size(); }
    /// Every value as the game reads it now.
    const std::map<std::string, SettingValue>& values() const { return values_; }
    bool hasPending() const { return !pending_.empty(); }

  private:
    void Put(const std::string& key, std::optional<SettingValue> value);
    void WarnOnce(const std::string& key, const std::string& what) const;

    std::unique_ptr<SettingsFile> file_;
    std::map<std::string, SettingValue> values_;
    std::map<std::string, std::optional<SettingValue>> pending_;
    mutable std::set<std::string> warned_;
};

/// The engine's settings store, by static calls.
class Settings {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Flush();
};

}  // namespace zd
