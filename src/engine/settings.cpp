/*
 * Keeps typed settings in memory and writes changes to a file in batches. Reads are answered from
 * values_ alone. A set or delete goes through Put, which changes values_ at once and notes the
 * change in pending_ until Flush hands the whole batch to the file. The getters convert a stored
 * value only when it fits the type asked for exactly or can be cut to int's range, and otherwise
 * warn and return the default. The static Settings calls at the end forward to the engine's one
 * store.
 */
#include "engine/settings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "platform/log.h"

namespace zd {

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() {
    Flush();
}

// The flush comes first, while file_ is still the old file. After it both maps start afresh, so
// values set before any file was open are not carried into the new one.
void SettingsStore::Open(std::unique_ptr<SettingsFile> file) {
    Flush();
    file_ = std::move(file);
    values_.clear();
    pending_.clear();
    if (file_) values_ = file_->LoadAll();
}

// values_ is kept, so reads go on working after the file is closed.
void SettingsStore::Close() {
    Flush();
    file_.reset();
    pending_.clear();
}

// The set is shared by all getters, so a key warned about by GetInt stays silent in GetFloat too.
void SettingsStore::WarnOnce(const std::string& key, const std::string& what) const {
    if (warned_.insert(key).second) Log::Warning("settings: \"" + key + "\" " + what);
}

namespace {

// A number written as text ("42", "0.5"), read only when the whole text is the number.
template <class T>
std::optional<T> ExactNumber(const std::string& text) {
    T v{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    // Requiring p == end refuses trailing characters: "42" gives 42, but "42px" gives nothing. A
    // number too large for T sets ec and also gives nothing.
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

std::string Shown(const SettingValue& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return "the whole number " + std::to_string(*i);
    if (auto* d = std::get_if<double>(&v)) return "the number " + std::to_string(*d);
    return "the text \"" + Log::Excerpt(std::get<std::string>(v), 40) + "\"";
}

}  // namespace

// No value means delete.
void SettingsStore::Put(const std::string& key, std::optional<SettingValue> value) {
    if (value)
        values_[key] = *value;
    else
        values_.erase(key);
    // A delete stays here as an empty entry so that Flush can pass it on. A later write to the
    // same key replaces the earlier one. The move must come after values_ has taken its copy.
    pending_[key] = std::move(value);
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    std::optional<int64_t> whole;
    if (auto* i = std::get_if<int64_t>(&it->second)) whole = *i;
    if (auto* s = std::get_if<std::string>(&it->second)) whole = ExactNumber<int64_t>(*s);
    // 3.0 reads as 3, while 3.5 and NaN fail the trunc test. The 9e18 bound lies below 2^63 (about
    // 9.22e18), which keeps the cast to int64_t defined and shuts out infinity.
    if (auto* d = std::get_if<double>(&it->second); d && std::trunc(*d) == *d && std::abs(*d) < 9e18)
        whole = static_cast<int64_t>(*d);
    if (!whole) {
        WarnOnce(key,
                 "holds " + Shown(it->second) + ", not a whole number; reading it as " + std::to_string(def));
        return def;
    }
    if (*whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max())
        return static_cast<int>(*whole);
    // Cutting to 32 bits would turn 2^40 into 0 without a word; the nearest whole number is
    // the honest reading, and the stored value stays as it is until the game writes the key.
    const int nearest = *whole < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    WarnOnce(key, "holds " + std::to_string(*whole) + ", beyond a whole number's range; reading it as " +
                      std::to_string(nearest));
    return nearest;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* f = std::get_if<double>(&it->second)) return static_cast<float>(*f);
    if (auto* i = std::get_if<int64_t>(&it->second)) return static_cast<float>(*i);
    // Only text is left here, since the two number types have returned above.
    if (auto n = ExactNumber<double>(std::get<std::string>(it->second))) return static_cast<float>(*n);
    WarnOnce(key, "holds " + Shown(it->second) + ", not a number; reading it as " + std::to_string(def));
    return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    WarnOnce(key,
             "holds " + Shown(it->second) + ", not a text; reading it as \"" + Log::Excerpt(def, 40) + "\"");
    return def;
}

void SettingsStore::SetInt(const std::string& key, int v) {
    Put(key, SettingValue(static_cast<int64_t>(v)));
}
// Widening to double loses nothing, so GetFloat returns exactly the float that was set.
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

// The keys are copied first because DeleteKey erases from values_, which would invalidate the
// loop's iterator.
void SettingsStore::DeleteAll() {
    std::vector<std::string> keys;
    for (auto& [k, v] : values_) keys.push_back(k);
    for (auto& k : keys) DeleteKey(k);
}

// With no file open this reports success and leaves pending_ as it is. The batch is built from
// copies, so a refused Commit leaves every change in place for the next Flush.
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
// The store's success result is dropped here; call the store itself to learn whether the commit
// worked.
void Settings::Flush() {
    Engine::Get().settings.Flush();
}

}  // namespace zd
