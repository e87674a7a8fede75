// The studio's colour step: the base colours come from the colour catalog with its locks, each opens
// the grid of its own four shades, a shade paints, and the fine brush runs through the same table
// backwards.
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/settings.h"
#include "game/ads/reward_final_remover.h"
#include "game/catalog/data_provider.h"
#include "game/core/game_manager.h"
#include "game/game_fixture.h"
#include "game/paint/daubix.h"
#include "game/screens/isolated_finger_panel.h"

using namespace zd;

namespace {

// Tests call Launch themselves, because they need colour tables of different sizes. studio and gm
// stay null until it has run, and the helpers below read through both without a check.
class StudioColoursTest : public test::GameTest {
  protected:
    // A studio with the game's shade grid piece-alike, a base-colour list of items "1" and "6" (6
    // carries a timed lock badge, as the catalog locks it) and a painter; `colours` polish entries.
    void Launch(int colours) {
        std::string table;
        // Red rises by one 8-bit step per entry, so neighbouring shades can be told apart: entry 6
        // has 6/255 and entry 7 has 7/255. After 250 entries red starts again at 0 and blue moves
        // up by a quarter, which keeps the entries distinct.
        for (int k = 0; k < colours; ++k)
            table += std::string(k ? "," : "") + "[" + std::to_string((k % 250) / 255.0) + ",0.5," +
                     std::to_string((k / 250) / 4.0) + ",1]";
        auto r = Load(R"({"objects": [
          {"name": "Camera", "tag": "Camera", "components": [{"type": "Camera"}]},
          {"name": "GM", "tag": "GameManager", "components": [{"type": "GameManager", "fields": {"nailPolishColor": [)" +
                      table + R"(]}}]},
          {"name": "Studio", "components": [{"type": "IsolatedFingerPanel", "fields": {
             "state": "IsolatedFingerPanel", "colorShadesGrid": {"ref": "Studio/Shades"}, "daubix": {"ref": "/Painter"},
             "SubScrollViews": [{"ref": "Studio/Bases"}]}}],
           "children": [
            {"name": "Shades", "active": false, "children": [{"name": "Grid", "components": [
              {"type": "ItemList", "fields": {"item": "scene/pieces/list_item", "pictureChild": "Icon",
                "picture": "swatches/polish/", "count": 4, "argument": "object",
                "onClick": {"target": {"ref": "Studio"}, "method": "ColorShadesItemClicked"}}}]}]},
            {"name": "Bases", "children": [{"name": "View", "children": [
              {"name": "1", "components": [{"type": "BoxCollider", "fields": {"size": [116, 116, 0]}}]},
              {"name": "6", "components": [{"type": "BoxCollider", "fields": {"size": [116, 116, 0]}}],
               "children": [{"piece": "scene/pieces/lock_badge"}]}]}]}]},
          {"name": "Painter", "active": false, "components": [{"type": "Daubix"}]}]})");
        ASSERT_FALSE(r.roots.empty());
        Frames(2);
        // Roots are picked by position in the object list above: Camera 0, GM 1, Studio 2, Painter
        // last. An object added before Studio would shift this index.
        studio = r.roots[2]->GetComponent<IsolatedFingerPanel>();
        gm = GameManager::Instance();
        ASSERT_NE(studio, nullptr);
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(studio->colorShadesGrid);
        // Two fields share the name daubix: the studio's refers to the Painter object, whose
        // active flag a test reads, and this one to the Daubix component, whose colour Paint
        // reads. The scene text does not set this one.
        gm->daubix = Ref<Daubix>(r.roots.back()->GetComponent<Daubix>());
    }
    std::vector<std::string> ShadeNames() const {
        // Names come in child order, so comparisons check the order of the shades too. A shade is
        // named after its table index: shade s of base b is b * 4 + s.
        std::vector<std::string> out;
        for (Transform* t : studio->colorShadesGrid->transform()->Find("Grid")->children())
            out.push_back(t->gameObject()->name);
        return out;
    }
    GameObject* Shade(int k) const {
        return studio->colorShadesGrid->transform()->Find("Grid")->GetChild(k)->gameObject();
    }
    Color32 Paint() const { return gm->daubix->paintColor; }
    // Converts the table's colour to the type the painter holds, so the two can be compared
    // directly. n must be below the count given to Launch.
    Color32 Entry(int n) const { return Color32::FromColor(gm->nailPolishColor[n]); }
    IsolatedFingerPanel* studio = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(StudioColoursTest, ABaseColourOpensItsOwnFourShadesAndAShadePaintsWithItsColour) {
    Launch(52 * 4);
    studio->BaseColorItemClicked("1");
    ASSERT_TRUE(studio->colorShadesGrid->activeSelf());
    EXPECT_EQ(ShadeNames(), (std::vector<std::string>{"4", "5", "6", "7"}));
    studio->ColorShadesItemClicked(Shade(2));
    EXPECT_TRUE(studio->daubix->activeSelf()) << "a shade switches painting on";
    EXPECT_EQ(Paint(), Entry(6));
    // Base colour 0 later: the same grid now holds its shades.
    studio->BaseColorItemClicked("0");
    EXPECT_EQ(ShadeNames(), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(StudioColoursTest, ALockedBaseColourOpensNothingUntilItsRewardRuns) {
    Launch(52 * 4);
    // Checked first so that the refused click below can be put down to the lock: the table does
    // hold base 6's entries, 24 to 27 of 208.
    ASSERT_TRUE(gm->nailcolorDictionary.Find("6")->isLocked());
    studio->BaseColorItemClicked("6");
    EXPECT_FALSE(studio->colorShadesGrid->activeSelf());
    // The padlock's reward: the catalog still says locked, the badge's countdown runs.
    auto* badge = studio->gameObject()->GetComponentInChildren<RewardFinalRemover>(true);
    ASSERT_NE(badge, nullptr);
    badge->Checked_Fun();
    studio->BaseColorItemClicked("6");
    ASSERT_TRUE(studio->colorShadesGrid->activeSelf());
    EXPECT_EQ(ShadeNames(), (std::vector<std::string>{"24", "25", "26", "27"}));
}

TEST_F(StudioColoursTest, ABaseColourWithoutItsShadesShowsNoGridAndLogsAnError) {
    Launch(8);  // shades for base colours 0 and 1 only
    // Base 1 uses entries 4 to 7, the last of the eight. Opening it first means that the click on
    // base 2, which would need entries 8 to 11, has to close an open grid.
    studio->BaseColorItemClicked("1");
    EXPECT_TRUE(studio->colorShadesGrid->activeSelf());
    studio->BaseColorItemClicked("2");
    EXPECT_FALSE(studio->colorShadesGrid->activeSelf());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "base colour 2 has no shades"));
}

TEST_F(StudioColoursTest, TheFineBrushRunsThroughTheWholeTableBackwards) {
    Launch(52 * 4);
    studio->TableItemListner("1");
    // The items count down from the table's end: entry = 207 - item, so item 10 paints with entry
    // 197. The pairs cover both ends and one place between.
    for (auto [item, entry] : {std::pair{0, 207}, std::pair{207, 0}, std::pair{10, 197}}) {
        studio->OnItemClicked(std::to_string(item));
        EXPECT_EQ(Paint(), Entry(entry)) << item;
    }
}

// The game's own table: four shades for every base colour of the catalog, bright and distinct.
TEST(StudioPalette, EveryBaseColourHasFourBrightDistinctShades) {
    std::ifstream in(std::string(ZD_SOURCE_ASSETS) + "/scene/game.json");
    const auto scene = nlohmann::json::parse(in);
    std::vector<std::array<int, 3>> table;
    for (const auto& o : scene["objects"])
        if (o["name"] == "GameManager")
            for (const auto& c : o["components"][0]["fields"]["nailPolishColor"]) {
                // Skips the leading character and reads three pairs of hex digits, so "#ff8000"
                // becomes 255, 128, 0.
                const std::string hex = c;
                table.push_back({std::stoi(hex.substr(1, 2), nullptr, 16),
                                 std::stoi(hex.substr(3, 2), nullptr, 16),
                                 std::stoi(hex.substr(5, 2), nullptr, 16)});
            }
    const int bases = 52;  // the colour catalog's entries
    // This has to be fatal: the loops below index up to 51 * 4 + 3 = 207 without a check.
    ASSERT_EQ(table.size(), static_cast<size_t>(bases * 4));
    std::set<std::array<int, 3>> seen(table.begin(), table.end());
    EXPECT_EQ(seen.size(), table.size()) << "no colour twice";
    for (int n = 0; n < bases; ++n)
        for (int a = 0; a < 4; ++a) {
            const auto& ca = table[n * 4 + a];
            // Brightness is the largest of the three channels. The last shade of the last base,
            // entry 207, has a lower floor of 40.
            EXPECT_GE(std::max({ca[0], ca[1], ca[2]}), n == bases - 1 && a == 3 ? 40 : 100)
                << "base " << n << " shade " << a << " is bright";
            for (int b = a + 1; b < 4; ++b) {
                const auto& cb = table[n * 4 + b];
                // Straight-line distance in RGB: shades whose channels differ by 9, 12 and 0 are
                // exactly 15 apart and just pass.
                const double d = std::hypot(ca[0] - cb[0], ca[1] - cb[1], ca[2] - cb[2]);
                EXPECT_GE(d, 15) << "base " << n << " shades " << a << " and " << b;
            }
        }
}

}  // namespace
