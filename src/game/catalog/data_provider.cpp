/*
 * Builds each catalog from a compact table row, so a change in range or free items is a change of
 * numbers. Build turns a row into items, and the BaseItem constructor applies the initial lock
 * without relocking what the player has already unlocked.
 */
#include "game/catalog/data_provider.h"

#include <string>

namespace zd {
namespace {

// One catalog table: ids from `first` to `last`; ids up to `lastUnlocked` start unlocked. From
// `altFrom` on, items carry `altName` (the tables with a second, two-blank name).
struct Table {
    const char* itemName;
    // Both ends are inclusive: 0 to 43 makes 44 items, and a lastUnlocked of 5 leaves 0 to 5 open
    // and 6 to 43 locked.
    int first, last, lastUnlocked;
    const char* keyPrefix = "";
    const char* altName = nullptr;
    int altFrom = 0;
};

Catalog Build(const Table& t) {
    Catalog c;
    for (int id = t.first; id <= t.last; ++id) {
        // In the row with altFrom 33, id 32 still gets itemName and id 33 gets altName. The name
        // is part of the lock's settings key, so changing even a blank loses saved unlocks.
        std::string name = t.altName && id >= t.altFrom ? t.altName : t.itemName;
        std::string ids = std::to_string(id);
        // The prefix goes into the catalog key only: with "Pattren", id 7 is found under
        // "Pattren7" but its own id stays "7".
        c.Add(t.keyPrefix + ids,
              std::make_shared<BaseItem>(ids, name, CurrencyType::Default, 0.0f, id > t.lastUnlocked));
    }
    return c;
}

}  // namespace

Catalog DataProvider::GetDesignsDictionary() {
    return Build({"Nail Design", 0, 43, 5});
}
Catalog DataProvider::GetNailsDictionary() {
    return Build({"NailShape", 0, 11, 3});
}
Catalog DataProvider::GetSkinShadesDictionary() {
    // The last id equals lastUnlocked, so all four shades start open.
    return Build({"SkinShade", 0, 3, 3});
}
Catalog DataProvider::GetRingsDictionary() {
    return Build({"Ring", 0, 39, 5});
}
Catalog DataProvider::GetBackgroundsDictionary() {
    return Build({"Background", 0, 38, 5});
}
Catalog DataProvider::GetNaiColorDictionary() {
    return Build({"Nail Color", 0, 51, 5});
}
Catalog DataProvider::GetPattrenDictionary() {
    return Build({"Nail Pattren", 1, 24, 6, "Pattren"});
}
Catalog DataProvider::GetHalfNailDictionary() {
    return Build({"Nail deco", 0, 38, 5, "", "Nail  deco", 33});
}
Catalog DataProvider::GetButterflyDecoDictionary() {
    return Build({"Nail decoration", 0, 39, 5, "", "Nail  decoration", 33});
}
Catalog DataProvider::GetfruitDictionary() {
    return Build({"Nail fruit", 0, 27, 4});
}
Catalog DataProvider::GetGemsDictionary() {
    return Build({"Nail Gem", 0, 69, 11});
}
Catalog DataProvider::GetDiamondDictionary() {
    return Build({"Nail Diamond", 0, 10, 2});
}

// Ids start at 1 while list positions start at 0. Only the fourth entry, position 3 with id "4",
// starts locked, and SurprizeBox takes its candidate from that position, so the order matters.
std::vector<ItemPtr> DataProvider::GetCharactersList() {
    std::vector<ItemPtr> list;
    const char* names[] = {"Orelia", "Violet", "Bella", "Emma"};
    for (int i = 0; i < 4; ++i)
        list.push_back(
            std::make_shared<BaseItem>(std::to_string(i + 1), names[i], CurrencyType::Default, 0.0f, i == 3));
    return list;
}

}  // namespace zd
