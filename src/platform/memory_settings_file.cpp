/*
 * Keeps settings in a map that lives as long as the object and touches no disk, so each new
 * instance starts empty.
 */
#include "platform/settings_file.h"

namespace zd {
namespace {

class MemorySettingsFile : public SettingsFile {
  public:
    std::map<std::string, SettingValue> LoadAll() override { return entries_; }

    bool Commit(const std::vector<SettingChange>& changes) override {
        for (const SettingChange& c : changes) {
            // A change without a value deletes its key; erasing an absent key does nothing.
            if (c.value)
                entries_[c.key] = *c.value;
            else
                entries_.erase(c.key);
        }
        return true;
    }

  private:
    std::map<std::string, SettingValue> entries_;
};

}  // namespace

std::unique_ptr<SettingsFile> SettingsFile::InMemory() {
    return std::make_unique<MemorySettingsFile>();
}

}  // namespace zd
