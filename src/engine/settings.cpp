/*
 * Keeps settings in memory and writes changes to a SettingsFile in batches. Reads are answered
 * from values_; changes go through Put, which updates values_ at once and notes the change in
 * pending_ until Flush commits it, so a value can be read back before it is written. Open and the
 * destructor flush too. The static Settings functions forward to the store held by Engine.
 */
#include "engine/settings.h"

#include <limits>

#include "engine/engine.h"
#include "platform/log.h"

namespace zd {

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() {
    Flush();
}

void SettingsStore::Open(std::unique_ptr<SettingsFile> file) {
    // Pending changes belong to the file being replaced, so they are sent there first. Whatever
    // this Flush could not write, or had no file for, is dropped below.
    Flush();
    file_ = std::move(file);
    values_.clear();
    pending_.clear();
    if (file_) values_ = file_->LoadAll();
}

// An empty value means deletion. It still gets an entry in pending_, so that the file is told; a
// later change to the same key replaces the entry, and a batch holds one change per key.
void SettingsStore::Put(const std::string& key, std::optional<SettingValue> value) {
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
    pending_[key] = std::move(value);
}

// Types are not converted: a key last written by SetFloat gives def here, as one written by SetInt
// does in GetFloat.
int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* i = std::get_if<int64_t>(&it->second)) {
        if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
            return static_cast<int>(*i);
        // Cutting to 32 bits would turn 2^40 into 0 without a word; the nearest whole number is
        // the honest reading, and the stored value stays as it is until the game writes the key.
        const int nearest = *i < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        // insert reports true the first time only, so a key read every frame warns once.
        if (warnedRange_.insert(key).second)
            Log::Warning("settings: \"" + key + "\" holds " + std::to_string(*i) +
                         ", beyond a whole number's range; reading it as " + std::to_string(nearest));
        return nearest;
    }
    return def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* f = std::get_if<double>(&it->second)) return static_cast<float>(*f);
    return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void SettingsStore::SetInt(const std::string& key, int v) {
    Put(key, SettingValue(static_cast<int64_t>(v)));
}
void SettingsStore::SetFloat(const std::string& key, float v) {
    Put(key, SettingValue(static_cast<double>(v)));
}
void SettingsStore::SetString(const std::string& key, const std::string& v) {
    Put(key, SettingValue(v));
}
bool SettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void SettingsStore::DeleteKey(const std::string& key) {
    Put(key, std::nullopt);
}

void SettingsStore::DeleteAll() {
    // The keys are copied first because DeleteKey erases from values_, which would invalidate the
    // iterator of a loop over it.
    std::vector<std::string> keys;
    for (auto& [k, v] : values_) keys.push_back(k);
    for (auto& k : keys) DeleteKey(k);
}

// True also when there was nothing to write or no file is open. If Commit fails, pending_ stays
// whole and the next Flush sends it again.
bool SettingsStore::Flush() {
    if (pending_.empty() || !file_) return true;
    std::vector<SettingChange> batch;
    batch.reserve(pending_.size());
    for (auto& [k, v] : pending_) batch.push_back({k, v});
    if (!file_->Commit(batch)) return false;
    pending_.clear();
    return true;
}

int Settings::GetInt(const std::string& k, int d) {
    return Engine::Get().settings.GetInt(k, d);
}
float Settings::GetFloat(const std::string& k, float d) {
    return Engine::Get().settings.GetFloat(k, d);
}
std::string Settings::GetString(const std::string& k, const std::string& d) {
    return Engine::Get().settings.GetString(k, d);
}
void Settings::SetInt(const std::string& k, int v) {
    Engine::Get().settings.SetInt(k, v);
}
void Settings::SetFloat(const std::string& k, float v) {
    Engine::Get().settings.SetFloat(k, v);
}
void Settings::SetString(const std::string& k, const std::string& v) {
    Engine::Get().settings.SetString(k, v);
}
bool Settings::HasKey(const std::string& k) {
    return Engine::Get().settings.HasKey(k);
}
void Settings::DeleteKey(const std::string& k) {
    Engine::Get().settings.DeleteKey(k);
}
void Settings::Flush() {
    Engine::Get().settings.Flush();
}

}  // namespace zd
