#include "game/catalog/base_item.h"

#include "engine/settings.h"

namespace zd {

BaseItem::BaseItem(std::string i, std::string name, CurrencyType currency, float p, bool locked)
    : id(std::move(i)), itemName(std::move(name)), currencyType(currency), price(p) {
    SetLocked(locked);
}

bool BaseItem::isLocked() const {
    return Settings::GetString(LockKey(), "True") == "True";
}

void BaseItem::SetLocked(bool locked) {
    std::string stored = Settings::GetString(LockKey(), "True");
    if (!locked)
        Settings::SetString(LockKey(), "False");
    else if (stored == "True")
        Settings::SetString(LockKey(), "True");
}

}  // namespace zd
