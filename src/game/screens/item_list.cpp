/*
 * Builds the children of a list object while the scene is being created. Awake calls MakeItems
 * unless the items are already there; MakeItems checks the numbers, reads the catalog, loads the
 * pieces, and then passes each copy through ShowPicture and BindButton before adding a lock badge.
 * Mistakes in the list's settings are logged: a bad number, catalog or item piece stops the list
 * before its first item, while a bad picture, button or badge costs only that part. Lists nested
 * in items share two thread-local values, the stack of pieces being copied and the running item
 * total.
 */
#include "game/screens/item_list.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/resources.h"
#include "game/catalog/base_item.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "platform/log.h"
#include "ui/ui_button.h"
#include "ui/ui_grid.h"
#include "ui/ui_sprite.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

// The shared play state's catalogs by the names scene files use.
const std::pair<const char*, Catalog GameManager::*> kCatalogs[] = {
    {"nailsDictionary", &GameManager::nailsDictionary},
    {"skinShadesDictionary", &GameManager::skinShadesDictionary},
    {"RingsDictionary", &GameManager::RingsDictionary},
    {"backgroundsDictionary", &GameManager::backgroundsDictionary},
    {"nailcolorDictionary", &GameManager::nailcolorDictionary},
    {"nailDesignDictionary", &GameManager::nailDesignDictionary},
    {"pattrenDictionary", &GameManager::pattrenDictionary},
    {"gemsDictionary", &GameManager::gemsDictionary},
    {"halfNailDictionary", &GameManager::halfNailDictionary},
    {"ButterflyDictionary", &GameManager::ButterflyDictionary},
    {"DiamondDictionary", &GameManager::DiamondDictionary},
    {"fruitDictionary", &GameManager::fruitDictionary},
};
// Kept out of the table above because charactersList is a plain list of items, not a Catalog
// member.
constexpr const char* kCharacters = "charactersList";

// A screen lists at most a few hundred things; numbers past these are a mistake in the file (or
// an attack: a million items hang the start, a start at 2^31-1 overflows the names).
constexpr int kMaxItems = 1000;
// Together with kMaxItems this keeps the largest number formed at 1000000 + 999 = 1000999, well
// inside an int.
constexpr int kMaxStart = 1000000;
// Lists whose items hold lists: every item made by one outermost list, nested ones included.
constexpr int kMaxItemsPerList = 20000;
thread_local std::vector<std::string> listsMaking;  // item pieces being copied, outermost first
thread_local int itemsMade = 0;

}  // namespace

void ItemList::Describe(TypeBuilder<ItemList>& t) {
    t.Field("item", &ItemList::item)
        .Field("count", &ItemList::count)
        .Field("catalog", &ItemList::catalog)
        .Field("picture", &ItemList::picture)
        .Field("pictureStart", &ItemList::pictureStart)
        .Field("pictureChild", &ItemList::pictureChild)
        .Field("onClick", &ItemList::onClick)
        .Field("argument", &ItemList::argument)
        .Field("argStart", &ItemList::argStart)
        .Field("clickSound", &ItemList::clickSound)
        .Field("nameStart", &ItemList::nameStart)
        .Field("lockBadge", &ItemList::lockBadge);
}

// Gives the characters list first, then the table's names in table order. A catalog added to the
// table shows up here and in CatalogEntries without further change.
std::vector<std::string> ItemList::CatalogNames() {
    std::vector<std::string> out{kCharacters};
    for (const auto& [name, member] : kCatalogs) out.push_back(name);
    return out;
}

// `found` tells an unknown name from a catalog that is merely empty, and it also stays false when
// the scene has no GameManager. The pointers still belong to the manager's catalogs, so they are
// for use at once, not for keeping.
std::vector<BaseItem*> ItemList::CatalogEntries(const std::string& name, bool* found) {
    std::vector<BaseItem*> out;
    if (found) *found = false;
    GameManager* gm = Scene::Current().FindObjectOfType<GameManager>();
    if (!gm) return out;
    if (name == kCharacters) {
        if (found) *found = true;
        for (const ItemPtr& p : gm->charactersList) out.push_back(p.get());
        return out;
    }
    for (const auto& [n, member] : kCatalogs)
        if (name == n) {
            if (found) *found = true;
            for (const auto& [key, p] : (gm->*member).items()) out.push_back(p.get());
        }
    return out;
}

// The first item's name is the sign that the list was made: with nameStart 5 a child called "5"
// stops it. Any other child of that name would stop it too.
void ItemList::Awake() {
    // A copy of a list that was made already carries its items.
    if (transform()->Find(std::to_string(nameStart))) return;
    MakeItems();
}

void ItemList::MakeItems() {
    const std::string who = "ItemList on '" + gameObject()->name + "': ";
    // Checked even when a catalog is named and `count` goes unused, so a bad count still stops
    // such a list.
    if (count < 0 || count > kMaxItems) {
        Log::Error(who + "count " + std::to_string(count) + " is not from 0 to " + std::to_string(kMaxItems) +
                   "; no items are made");
        return;
    }
    for (auto [field, start] : {std::pair{"nameStart", nameStart}, std::pair{"pictureStart", pictureStart},
                                std::pair{"argStart", argStart}})
        if (start < 0 || start > kMaxStart) {
            Log::Error(who + field + " " + std::to_string(start) + " is not from 0 to " +
                       std::to_string(kMaxStart) + "; no items are made");
            return;
        }
    // An item that holds this same list would make items that make items without end.
    for (const std::string& making : listsMaking)
        if (making == item) {
            Log::Error(who + "its item piece '" + item +
                       "' holds a list of the same piece; no items are made");
            return;
        }
    // Only an outermost list finds the stack empty, so nested lists add to its total instead of
    // starting their own.
    if (listsMaking.empty()) itemsMade = 0;
    // Pushed only after the checks above have passed, so those returns have nothing to pop. From
    // here on `leave` pops the piece on every way out; a piece left behind would make later lists
    // of the same piece be refused.
    listsMaking.push_back(item);
    struct Leave {
        ~Leave() { listsMaking.pop_back(); }
    } leave;
    std::vector<BaseItem*> entries;
    int n = count;
    if (!catalog.empty()) {
        bool found = false;
        entries = CatalogEntries(catalog, &found);
        if (!found) {
            Log::Error("ItemList on '" + gameObject()->name + "': no catalog named '" + catalog + "'");
            return;
        }
        // The catalog's size replaces `count`. A catalog of 1200 entries yields 1000 items, and
        // the cut is not logged.
        n = static_cast<int>(std::min<size_t>(entries.size(), kMaxItems));
    }
    GameObject* piece = Resources::LoadTemplate(item);
    if (!piece) {
        Log::Error("ItemList on '" + gameObject()->name + "': no item piece '" + item + "'");
        return;
    }
    // A missing badge piece is logged but does not stop the list; its locked items simply carry no
    // badge.
    GameObject* badge = lockBadge.empty() ? nullptr : Resources::LoadTemplate(lockBadge);
    if (!lockBadge.empty() && !badge)
        Log::Error("ItemList on '" + gameObject()->name + "': no lock badge piece '" + lockBadge + "'");
    for (int i = 0; i < n; ++i) {
        // Counted before the copy is made, so item 20001 is the first left out. Only that exact
        // total logs; lists that go on counting past it break off silently.
        if (++itemsMade > kMaxItemsPerList) {
            if (itemsMade == kMaxItemsPerList + 1)
                Log::Error(who + "lists in lists make more than " + std::to_string(kMaxItemsPerList) +
                           " items; the rest is left out");
            break;
        }
        GameObject* g = Scene::Current().Instantiate(piece, transform());
        // Named before BindButton, which reads the name when the argument kind is "name".
        g->name = std::to_string(i + nameStart);
        ShowPicture(g, i);
        BindButton(g, i);
        // Lists made from `count` have no entries and so get no badges. The lock is read once,
        // while the list is made.
        if (badge && i < static_cast<int>(entries.size()) && entries[i]->isLocked()) {
            GameObject* b = Scene::Current().Instantiate(badge, g->transform());
            b->name = badge->name;
        }
    }
    // Runs after the loop so that the grid lays out all the copies together, also when the loop
    // broke off early.
    if (UIGrid* grid = gameObject()->GetComponent<UIGrid>()) grid->Reposition();
}

// With pictureStart 1, item 0 shows picture "1" after the prefix. A UITexture loads that text as a
// path, while a UISprite takes it as the sprite's name; the texture wins if both are present.
void ItemList::ShowPicture(GameObject* g, int index) {
    if (picture.empty()) return;
    Transform* t = pictureChild.empty() ? g->transform() : g->transform()->Find(pictureChild);
    if (!t) {
        Log::Error("ItemList on '" + gameObject()->name + "': the item has no child '" + pictureChild + "'");
        return;
    }
    std::string path = picture + std::to_string(index + pictureStart);
    if (auto* tex = t->gameObject()->GetComponent<UITexture>())
        tex->mainTexture = Resources::LoadTexture(path);
    else if (auto* sprite = t->gameObject()->GetComponent<UISprite>())
        sprite->spriteName = path;
    else
        Log::Error("ItemList on '" + gameObject()->name + "': '" + t->gameObject()->name +
                   "' shows no picture");
}

// Works on a copy of onClick, so one item's argument does not leak into the next. The call is
// appended, which keeps handlers the piece already has.
void ItemList::BindButton(GameObject* g, int index) {
    if (onClick.method.empty()) return;
    UIButton* button = g->GetComponent<UIButton>();
    if (!button) button = g->GetComponentInChildren<UIButton>(true);
    if (!button) {
        Log::Error("ItemList on '" + gameObject()->name + "': the item piece has no button");
        return;
    }
    MethodCall call = onClick;
    // Counted from argStart, independently of the item's name: with argStart 1 and nameStart 0,
    // item "0" passes "1". An unknown argument kind is logged, but the call is still added with
    // the argument onClick already had.
    if (argument == "index")
        call.arg = std::to_string(index + argStart);
    else if (argument == "object")
        call.arg = Ref<Object>(g);
    else if (argument == "name")
        call.arg = g->name;
    else if (argument == "none")
        call.arg = Value{};
    else
        Log::Error("ItemList on '" + gameObject()->name + "': unknown argument kind '" + argument + "'");
    button->onClick.push_back(std::move(call));
    // Reached only once a handler is bound, so a list without an onClick method gets no click
    // sound from here either.
    if (!clickSound) return;
    if (SoundManager* sound = SoundManager::Instance())
        button->onClick.push_back(MethodCall{Ref<Object>(sound), "PlayButtonClickSound", Value{}});
}

}  // namespace zd
