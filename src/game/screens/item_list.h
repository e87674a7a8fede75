#pragma once
// A list made from a count: when created, copies a piece once per entry of a catalog (or `count`
// times) as children named "0" to "N-1" (from `nameStart`), shows picture prefix + number on each,
// binds each item's button to a handler whose argument is formed from the item, adds a lock badge to
// the items whose catalog entry is locked, and repositions the grid on the same object. Screens are
// then written once per list, not once per item.
#include <string>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/type_registry.h"

namespace zd {

class BaseItem;
class Catalog;

class ItemList : public Component {
    ZD_COMPONENT("ItemList")
  public:
    /// The piece file copied for each item ("scene/pieces/list_item").
    std::string item;
    /// How many items, when no catalog is named.
    int count = 0;
    /// A catalog of the shared play state ("nailsDictionary", "charactersList", ...): one item per entry.
    std::string catalog;
    /// Item i shows picture + (i + pictureStart); empty: the piece's own picture is kept.
    std::string picture;
    int pictureStart = 0;
    /// Path inside the item of the widget that shows the picture ("" = the item's root).
    std::string pictureChild;
    /// Added to each item's button; its argument comes from `argument`.
    MethodCall onClick;
    /// "index" (decimal text of i + argStart), "object" (the item), "name" (its name) or "none".
    std::string argument = "index";
    int argStart = 0;
    /// Each item's button also plays the click, so every item a child taps answers with a sound.
    bool clickSound = true;
    /// Items are named from this number.
    int nameStart = 0;
    /// A piece added as the last child of each item whose catalog entry is locked (none when empty).
    std::string lockBadge;

    static void Describe(TypeBuilder<ItemList>& t);

    /// The catalog of the shared play state with this name, as a list of entries (empty when none).
    static std::vector<BaseItem*> CatalogEntries(const std::string& name, bool* found = nullptr);
    /// Names `CatalogEntries` knows, for checks.
    static std::vector<std::string> CatalogNames();

  protected:
    void Awake() override;

  private:
    void MakeItems();
    void ShowPicture(GameObject* g, int index);
    void BindButton(GameObject* g, int index);
};

}  // namespace zd
