#pragma once
// A catalog: items by text key, kept in insertion order. A lookup of a key it does not hold is an
// error line and none.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/catalog/base_item.h"

namespace zd {

using ItemPtr = std::shared_ptr<BaseItem>;

class Catalog {
  public:
    void Add(const std::string& key, ItemPtr item);
    /// The item under `key`, or none (logged as an error).
    BaseItem* Find(const std::string& key) const;
    ItemPtr FindShared(const std::string& key) const;
    bool Contains(const std::string& key) const { return index_.count(key) > 0; }
    size_t size() const { return items_.size(); }
    const std::vector<std::pair<std::string, ItemPtr>>& items() const { return items_; }

  private:
    std::vector<std::pair<std::string, ItemPtr>> items_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace zd
