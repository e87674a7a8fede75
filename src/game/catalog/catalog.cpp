/*
 * Stores the items in a vector, which keeps their order, and maps each key to its position there
 * for lookup.
 */
#include "game/catalog/catalog.h"

#include "platform/log.h"

namespace zd {

void Catalog::Add(const std::string& key, ItemPtr item) {
    if (index_.count(key)) {
        Log::Error("Catalog: the key '" + key + "' is added twice; the first item is kept");
        return;
    }
    // The size before the append is the new item's position, so this line must come first.
    index_[key] = items_.size();
    items_.emplace_back(key, std::move(item));
}

ItemPtr Catalog::FindShared(const std::string& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) {
        Log::Error("Catalog: the key '" + key + "' is not present in the catalog");
        return nullptr;
    }
    return items_[it->second].second;
}

// The catalog keeps ownership; use FindShared to hold an item beyond the catalog's life.
BaseItem* Catalog::Find(const std::string& key) const {
    return FindShared(key).get();
}

}  // namespace zd
