#include "game/catalog/base_item.h"

#include "engine/settings.h"

namespace zd {

BaseItem::BaseItem(std::string i, std::string name, CurrencyType currency, float p, bool locked)
    : id(std::move(i)), itemName(std::move(name)), currencyType(currency), price(p) {
    SetLocked(locked);
}

bool BaseItem::isLocked() const {
    // Absent reads as "True". A value of another type reads as "" here, so it counts as unlocked
    // like any other text than "True".
    return !Settings::HasKey(LockKey()) || Settings::GetString(LockKey()) == "True";
}

void BaseItem::SetLocked(bool locked) {
    if (!locked)
        Settings::SetString(LockKey(), "False");
    else if (isLocked())
        Settings::SetString(LockKey(), "True");  // re-stating a lock; anything else stays unlocked
}

}  // namespace zd
