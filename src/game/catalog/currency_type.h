#pragma once

namespace zd {

/// The currency of an item's price. Every catalog item uses Default; nothing reads it.
enum class CurrencyType { Default, XP, Coins, Gems };

}  // namespace zd
