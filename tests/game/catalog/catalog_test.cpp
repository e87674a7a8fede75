/*
 * Checks how item locks are stored and how a pending unlock is paid out. The data provider builds
 * each catalog from its tables together with the settings, writing an entry for each item, so
 * rebuilding a catalog shows what has really been stored. Locks are kept as the text "True" or
 * "False" under a key made of the item's number and a category name. The last test loads a
 * component that counts broadcasts, to see who is told about a grant and when the game moves on to
 * the selection.
 */
#include <functional>

#include "engine/type_registry.h"
#include "game/catalog/data_provider.h"
#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"
#include "game/game_fixture.h"

using namespace zd;
using zd::test::GameTest;

class CatalogTest : public GameTest {};

// Loading the game manager alone is enough to fill the store with its 407 entries. Key texts must
// match to the blank: "33_Nail  deco" has two blanks and is a different key from the one with a
// single blank.
TEST_F(CatalogTest, FreshStoreGetsOneEntryPerItemWithTheTablesLocks) {
    Load(R"({"objects":[{"name":"gm","tag":"GameManager","components":[{"type":"GameManager"}]}]})");
    auto& s = Engine::Get().settings;
    EXPECT_EQ(s.size(), 407u);
    struct {
        const char* key;
        const char* value;
    } cases[] = {{"0_Nail Design", "False"},      {"5_Nail Design", "False"},
                 {"6_Nail Design", "True"},       {"4_Emma", "True"},
                 {"1_Orelia", "False"},           {"3_NailShape", "False"},
                 {"4_NailShape", "True"},         {"3_SkinShade", "False"},
                 {"1_Nail Pattren", "False"},     {"23_Nail Pattren", "True"},
                 {"32_Nail deco", "True"},        {"33_Nail  deco", "True"},
                 {"39_Nail  decoration", "True"}, {"4_Nail fruit", "False"},
                 {"11_Nail Gem", "False"},        {"12_Nail Gem", "True"},
                 {"2_Nail Diamond", "False"},     {"51_Nail Color", "True"}};
    // The default "absent" matches neither lock value, so a key that was never written fails
    // instead of passing as unlocked.
    for (auto& c : cases) EXPECT_EQ(s.GetString(c.key, "absent"), c.value) << c.key;
    EXPECT_FALSE(s.HasKey("33_Nail deco")) << "the two-blank names are distinct";
}

TEST_F(CatalogTest, LocksGoOneWayAndSurviveRebuilds) {
    Catalog designs = DataProvider::GetDesignsDictionary();
    designs.Find("6")->SetLocked(false);
    // The rebuilt catalog starts from the table, where design 6 is locked, so reading it as
    // unlocked proves that the stored value wins.
    designs = DataProvider::GetDesignsDictionary();
    EXPECT_FALSE(designs.Find("6")->isLocked());
    designs.Find("0")->SetLocked(true);
    EXPECT_FALSE(designs.Find("0")->isLocked()) << "an unlocked item cannot be locked again";
    EXPECT_EQ(Settings::GetString("0_Nail Design"), "False");
    // Design 7 was not touched and keeps its table lock, so the unlock of 6 did not spread.
    EXPECT_TRUE(designs.Find("7")->isLocked());
}

TEST_F(CatalogTest, OddStoredValuesReadUnlockedAndAreNotOverwrittenByLocks) {
    // Item 9 of the rings and item 8 of the designs are locked by their tables.
    const struct {
        const char* name;
        // Each case brings its own write and its own check, because the value has to be read back
        // with the type it was stored as.
        std::function<void()> store;
        std::function<bool()> unchanged;
    } cases[] = {
        {"odd text", [] { Settings::SetString("9_Ring", "maybe"); },
         [] { return Settings::GetString("9_Ring") == "maybe"; }},
        {"empty text", [] { Settings::SetString("9_Ring", ""); },
         [] { return Settings::HasKey("9_Ring") && Settings::GetString("9_Ring", "x").empty(); }},
        {"integer 0", [] { Settings::SetInt("9_Ring", 0); },
         [] { return Settings::GetInt("9_Ring", -1) == 0; }},
        {"integer 1", [] { Settings::SetInt("9_Ring", 1); },
         [] { return Settings::GetInt("9_Ring", -1) == 1; }},
        {"float", [] { Settings::SetFloat("9_Ring", 1.0f); },
         [] { return Settings::GetFloat("9_Ring", -1) == 1.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand so that each case begins from the fixture's starting state, not from the
        // "False" the case before it wrote.
        SetUp();
        c.store();
        Catalog rings = DataProvider::GetRingsDictionary();  // writes every item's lock
        EXPECT_FALSE(rings.Find("9")->isLocked());
        // The odd value already reads as unlocked, so this lock is refused and nothing is written.
        // That is what keeps the stored value and its type intact.
        rings.Find("9")->SetLocked(true);
        EXPECT_TRUE(c.unchanged());
        EXPECT_FALSE(rings.Find("9")->isLocked());
        rings.Find("9")->SetLocked(false);  // an unlock is always written
        EXPECT_EQ(Settings::GetString("9_Ring"), "False");
    }
}

TEST_F(CatalogTest, PatternKeysAndMissingKeys) {
    Catalog patterns = DataProvider::GetPattrenDictionary();
    // The catalog key puts the word before the number, while the lock key puts the number first.
    // The bare number finds nothing: the lookup returns null and logs an error.
    ASSERT_NE(patterns.Find("Pattren23"), nullptr);
    EXPECT_EQ(patterns.Find("Pattren23")->LockKey(), "23_Nail Pattren");
    EXPECT_EQ(patterns.Find("23"), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "the key '23' is not present"));
    auto chars = DataProvider::GetCharactersList();
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[3]->itemName, "Emma");
    EXPECT_TRUE(chars[3]->isLocked());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(chars[i]->isLocked());
}

class PendingUnlockTest : public GameTest {};

// Counts the calls it receives. Its two methods are registered by name, which is how a broadcast
// can reach a component that the sender knows nothing about.
class Receiver : public Component {
    ZD_COMPONENT("Receiver")
  public:
    int items = 0, navigations = 0;
    void InitializeItems() { ++items; }
    void NavigateToSelection() { ++navigations; }
    static void Describe(TypeBuilder<Receiver>& t) {
        t.Method("InitializeItems", &Receiver::InitializeItems)
            .Method("NavigateToSelection", &Receiver::NavigateToSelection);
    }
};

TEST_F(PendingUnlockTest, RewardUserUnlocksBroadcastsAndNavigatesOnlyForTheHiddenGirl) {
    // The type has to be registered before the load, as the scene creates the component from its
    // type name.
    TypeRegistry::Get().Add<Receiver>();
    auto r = Load(R"({"objects":[{"name":"gm","tag":"GameManager","components":[{"type":"GameManager"}]},
                                 {"name":"rx","components":[{"type":"Receiver"}]}]})");
    // Roots follow the order of the scene text, so index 1 is the receiver's object.
    auto* rx = r.roots[1]->GetComponent<Receiver>();
    GameManager* gm = GameManager::Instance();
    PendingUnlock* pu = PendingUnlock::Instance();
    ASSERT_NE(pu, nullptr);
    pu->itemToUnlock = gm->charactersList[3];
    // The unlock is stored and the items are refreshed, but with the flag still down no navigation
    // is sent.
    pu->RewardUser();
    EXPECT_EQ(Settings::GetString("4_Emma"), "False");
    EXPECT_EQ(rx->items, 1);
    EXPECT_EQ(rx->navigations, 0);
    // Raising the flag is the only change before the second grant, so the navigation that follows
    // comes from it.
    gm->onUnlockCharacterClicked = true;
    pu->RewardUser();
    EXPECT_EQ(rx->items, 2) << "a second grant broadcasts again";
    EXPECT_EQ(rx->navigations, 1);
    EXPECT_TRUE(gm->onUnlockCharacterClicked) << "RewardUser does not clear the flag";
    EXPECT_EQ(pu->itemToUnlock, gm->charactersList[3]) << "nor the record";
}
