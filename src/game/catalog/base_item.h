#pragma once
// A catalog entry. Its lock lives in the settings store under id + "_" + itemName as "True" or
// "False" (absent reads as "True"), and goes one way only: once unlocked, never locked again. Any
// other stored value, of any type, reads as unlocked and is never overwritten by a lock.
#include <string>

#include "game/catalog/currency_type.h"

namespace zd {

class BaseItem {
  public:
    BaseItem() = default;
    /// Sets the four fields, then writes the initial lock through the lock rule.
    BaseItem(std::string id, std::string itemName, CurrencyType currencyType, float price, bool isLocked);

    std::string id;
    std::string itemName;
    CurrencyType currencyType = CurrencyType::Default;
    float price = 0;

    /// The settings key of the lock: id + "_" + itemName.
    std::string LockKey() const { return id + "_" + itemName; }
    /// True exactly when the stored text (or "True" when absent) is "True".
    bool isLocked() const;
    /// false stores "False"; true stores "True" only while the item reads as locked, so a stored
    /// value other than "True" (of any type) is never overwritten by a lock.
    void SetLocked(bool locked);
};

}  // namespace zd
