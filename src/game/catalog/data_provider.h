#pragma once
// The fixed catalog tables. Each builder makes a new catalog and writes every item's lock entry.
#include <vector>

#include "game/catalog/catalog.h"

namespace zd {

class DataProvider {
  public:
    static Catalog GetDesignsDictionary();
    static Catalog GetNailsDictionary();
    static Catalog GetSkinShadesDictionary();
    static Catalog GetRingsDictionary();
    static Catalog GetBackgroundsDictionary();
    static Catalog GetNaiColorDictionary();
    static Catalog GetPattrenDictionary();
    static Catalog GetHalfNailDictionary();
    static Catalog GetButterflyDecoDictionary();
    static Catalog GetfruitDictionary();
    static Catalog GetGemsDictionary();
    static Catalog GetDiamondDictionary();
    /// The characters in grid order: Orelia, Violet, Bella (unlocked), Emma (locked).
    static std::vector<ItemPtr> GetCharactersList();
};

}  // namespace zd
