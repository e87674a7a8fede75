// Lists made from a count or a catalog, and the one source of item counts.
#include "game/screens/item_list.h"

#include <fstream>
#include <set>

#include "game/catalog/base_item.h"
#include "game/game_fixture.h"
#include "game/resource_paths.h"
#include "platform/test_files.h"
#include "ui/ui_button.h"
#include "ui/ui_sprite.h"

using namespace zd;

namespace {

// Fixture that writes its own item pieces into a temporary resource root, so the lists here don't
// depend on the game's real pieces. A test can add further pieces under dir_ before it calls
// LoadList.
class ItemListTest : public test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // An ofstream doesn't create missing directories and would fail without a word, so the
        // folders come first.
        std::filesystem::create_directories(dir_.path() / "scene/pieces");
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before a test loads it. The sprite and button are here because the tests read spriteName
        // and onClick from each item.
        std::ofstream(dir_ / "scene/pieces/entry.json") << R"({"objects": [{"name": "Entry", "components": [
            {"type": "UISprite", "fields": {"width": 120, "height": 120, "spriteName": "Lock"}},
            {"type": "BoxCollider", "fields": {"size": [120, 120, 0]}}, {"type": "UIButton"}]}]})";
        std::ofstream(dir_ / "scene/pieces/badge.json") << R"({"objects": [{"name": "Badge"}]})";
        auto roots = Engine::Get().resources.roots();
        // Put ahead of the existing roots, which stay in the list.
        roots.insert(roots.begin(), dir_.path().string());
        Engine::Get().resources.SetRoots(roots);
    }
    // `fields` is the inside of the ItemList's JSON object, without braces. Grid must stay the
    // last object, as roots.back() is what the tests receive; the result is null when nothing was
    // loaded.
    GameObject* LoadList(const std::string& fields) {
        auto r = Load(R"({"objects": [
            {"name": "GM", "tag": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "Handler", "components": [{"type": "UIButton"}]},
            {"name": "Grid", "components": [{"type": "UIGrid"}, {"type": "ItemList", "fields": {)" +
                      fields + "}}]}]}");
        return r.roots.empty() ? nullptr : r.roots.back();
    }
    test::TempDir dir_;
};

TEST_F(ItemListTest, ACatalogListNamesItemsShowsPicturesBindsObjectsAndBadgesTheLocked) {
    GameObject* grid = LoadList(R"("item": "scene/pieces/entry", "catalog": "charactersList", "nameStart": 1,
        "picture": "characters/", "pictureStart": 1, "argument": "object", "lockBadge": "scene/pieces/badge",
        "onClick": {"target": {"ref": "/Handler"}, "method": "CharacterClicked"})");
    ASSERT_NE(grid, nullptr);
    // The streamed text is evaluated only when the expectation fails, so Entries()[0] isn't read
    // from an empty log.
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "")) << Log::Entries()[0].text;
    ASSERT_EQ(grid->transform()->childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        GameObject* item = grid->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(item->name, std::to_string(i + 1));
        EXPECT_EQ(item->GetComponent<UISprite>()->spriteName, "characters/" + std::to_string(i + 1));
        const auto& calls = item->GetComponent<UIButton>()->onClick;
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, "CharacterClicked");
        // With "argument": "object" the call carries a reference to the item itself; std::get
        // throws if the argument holds another type, such as text.
        EXPECT_EQ(std::get<Ref<Object>>(calls[0].arg).get(), item);
        EXPECT_EQ(item->transform()->Find("Badge") != nullptr, i == 3)
            << "only the locked fourth girl has a badge";
    }
    EXPECT_NE(grid->transform()->GetChild(0)->localPosition, grid->transform()->GetChild(1)->localPosition)
        << "the grid lays the items out";
}

TEST_F(ItemListTest, ACountedListPassesTheIndexAsTextAndACopyIsNotFilledTwice) {
    GameObject* grid = LoadList(R"("item": "scene/pieces/entry", "count": 3, "argStart": 10,
        "onClick": {"target": {"ref": "/Handler"}, "method": "Pick"})");
    ASSERT_EQ(grid->transform()->childCount(), 3);
    auto& calls = grid->transform()->GetChild(2)->gameObject()->GetComponent<UIButton>()->onClick;
    ASSERT_EQ(calls.size(), 1u);
    // The argument is argStart plus the zero-based index, as text: 10 + 2 gives "12" for the third
    // item.
    EXPECT_EQ(std::get<std::string>(calls[0].arg), "12");
    // The copy already brings three children and an ItemList of its own; filling it again would
    // make six.
    GameObject* copy = Scene::Current().Instantiate(grid);
    EXPECT_EQ(copy->transform()->childCount(), 3);
}

TEST_F(ItemListTest, AMissingCatalogOrPieceIsAnErrorAndMakesNothing) {
    GameObject* grid = LoadList(R"("item": "scene/pieces/entry", "catalog": "noSuchCatalog")");
    EXPECT_EQ(grid->transform()->childCount(), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no catalog named 'noSuchCatalog'"));
    // The log isn't cleared between the two lists, but their error texts differ, so neither check
    // can pass on the other's line.
    grid = LoadList(R"("item": "scene/pieces/nothing", "count": 2)");
    EXPECT_EQ(grid->transform()->childCount(), 0);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no item piece 'scene/pieces/nothing'"));
}

// Numbers no screen has, and an item that holds its own list: bounded with one error line each,
// where they used to hang (a million items), overflow (starts at 2^31-1) or recurse without end.
TEST_F(ItemListTest, CountsStartsAndAListInsideItsOwnItemAreBounded) {
    // The piece names itself as its list's item, so every item made would ask for two more.
    std::ofstream(dir_ / "scene/pieces/nested.json") << R"({"objects": [{"name": "N", "components": [
        {"type": "UIButton"}, {"type": "ItemList", "fields": {"item": "scene/pieces/nested", "count": 2}}]}]})";
    // `error` is a part of the expected log line and `items` the number of children the outer list
    // ends with. A start of 2147483647 with two items would need 2147483648 for the second, one
    // more than a 32-bit int holds. The nested case still gets its two outer items; only the lists
    // inside them stay unfilled.
    const struct {
        const char* fields;
        const char* error;
        int items;
    } cases[] = {
        {R"("item": "scene/pieces/entry", "count": 1000000)", "count 1000000 is not from 0 to 1000", 0},
        {R"("item": "scene/pieces/entry", "count": -1)", "count -1 is not from 0 to 1000", 0},
        {R"("item": "scene/pieces/entry", "count": 2, "nameStart": 2147483647)", "nameStart 2147483647", 0},
        {R"("item": "scene/pieces/entry", "count": 2, "picture": "x", "pictureStart": 2147483647)",
         "pictureStart 2147483647", 0},
        {R"("item": "scene/pieces/entry", "count": 2, "argStart": 2147483647)", "argStart 2147483647", 0},
        {R"("item": "scene/pieces/nested", "count": 2)", "holds a list of the same piece", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case has to log its own error, not find one left by the case before.
        Log::Clear();
        GameObject* grid = LoadList(c.fields);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->transform()->childCount(), c.items);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.error));
    }
}

// The catalogs, the resource table and the art generator's output name the same items.
TEST_F(ItemListTest, CatalogsResourceTableAndArtAgreeOnEveryCount) {
    Load(R"({"objects": [{"name": "GM", "tag": "GameManager", "components": [{"type": "GameManager"}]}]})");
    std::set<std::string> made;
    std::ifstream manifest(std::string(ZD_GENERATED_ASSETS) + "/manifest.txt");
    ASSERT_TRUE(manifest) << "the art build writes a manifest";
    // Drops the last two space-separated fields: in "a/1 64 64" the inner rfind finds the last
    // space, the outer one the space before it, leaving "a/1". A line with no space is kept whole.
    for (std::string line; std::getline(manifest, line);)
        made.insert(line.substr(0, line.rfind(' ', line.rfind(' ') - 1)));
    for (const resource_paths::Family& f : resource_paths::kFamilies) {
        bool found = false;
        auto entries = ItemList::CatalogEntries(f.catalog, &found);
        ASSERT_TRUE(found) << f.catalog;
        // front() below needs at least one entry.
        ASSERT_FALSE(entries.empty());
        // Both ends of the range count: first 1 and last 4 mean four entries.
        EXPECT_EQ(f.last - f.first + 1, static_cast<int>(entries.size())) << f.prefix;
        EXPECT_EQ(std::stoi(entries.front()->id), f.first)
            << f.prefix << ": the first picture shows the first entry";
        for (int n = f.first; n <= f.last; ++n)
            EXPECT_TRUE(made.count(f.prefix + std::to_string(n))) << f.prefix << n;
        // With last 4, the name ending in 5 must be absent from the manifest.
        EXPECT_FALSE(made.count(f.prefix + std::to_string(f.last + 1)))
            << f.prefix << ": the art has no extra item";
    }
}

}  // namespace
