/*
 * Checks the stack of screens and popups, what is alive or visible after each push and pop, and
 * what the back key does. NavScene builds the scene as text, Start loads it, runs a frame and
 * records each state change from then on. In "Templates" mode showing a panel makes a copy and
 * hiding destroys it; in "Objects" mode the panels stand in the scene and are switched on and off.
 * The back key goes first to an open grown-up check, then pops the stack, and on the main menu it
 * asks the check before quitting.
 */
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_fixture.h"
#include "game/outreach/grown_up_gate.h"
#include "platform/log_lines.h"

using namespace zd;
using zd::test::GameTest;

namespace {

// Ends with a comma because NavScene puts it in front of the controller's object in the same
// array.
constexpr const char* kGate = R"({"name":"Gate","components":[{"type":"GrownUpGate"}]},)";

// A scene with a camera, a play state, the controller and four panels: three screens and a popup;
// `extraObjects` (each followed by a comma) go before the controller.
std::string NavScene(const char* mode, const char* extraPanels = "", const char* extraObjects = "") {
    // The mode sets both the controller's field and each panel's template flag, so the two can't
    // disagree. Panels are listed by the ids of their components; `extraPanels` has to start with
    // a comma and may repeat an id or name a new one.
    bool templates = std::string(mode) == "Templates";
    std::string t = templates ? "true" : "false";
    return std::string(R"({"objects":[
      {"name":"Camera","tag":"Camera","components":[{"type":"Camera"}]},
      {"name":"GM","tag":"GameManager","components":[{"type":"GameManager"}]},
      {"name":"menu","template":)") +
           t + R"(,"components":[{"id":1,"type":"BasePanel","fields":{"state":"MainMenu"}}]},
      {"name":"wash","template":)" +
           t + R"(,"components":[{"id":2,"type":"BasePanel","fields":{"state":"HandWashPanel"}}]},
      {"name":"deco","template":)" +
           t + R"(,"components":[{"id":3,"type":"BasePanel","fields":{"state":"HandDecorationPanel"}}]},
      {"name":"rate","template":)" +
           t + R"(,"components":[{"id":4,"type":"BasePanel","fields":{"state":"Rateus","isPopup":true}}]},)" +
           extraObjects + R"(
      {"name":"Nav","tag":"GameNavigationController","components":[{"type":"GameNavigationController",
         "fields":{"mode":")" +
           mode + R"(","initialState":"MainMenu","panels":[{"ref":1},{"ref":2},{"ref":3},{"ref":4})" +
           extraPanels + R"(]}}]}]})";
}

class NavigationTest : public GameTest {
  protected:
    GameNavigationController* Start(const char* mode, const char* extra = "", const char* objects = kGate) {
        Load(NavScene(mode, extra, objects));
        Frames(1);
        nav = GameNavigationController::Instance();
        // Added after the first frame, so the main menu shown at start-up is not among the
        // recorded events.
        nav->AddGameStateChangedHandler([this](GameState s) {
            events.push_back(s);
            // The event comes after the stack changed and before the new panel is shown.
            shownAtEvent.push_back(nav->CreatedPanel(s) != nullptr);
        });
        return nav;
    }
    std::vector<GameState> Stack() const { return nav->navigationStack(); }
    GameNavigationController* nav = nullptr;
    std::vector<GameState> events;
    std::vector<bool> shownAtEvent;
};

TEST_F(NavigationTest, StartUpRegistersInOrderAndShowsTheMainMenuAlone) {
    Start("Templates");
    EXPECT_EQ(InfoLinesStartingWith("Creating Menu "),
              (std::vector<std::string>{"Creating Menu MainMenu", "Creating Menu HandWashPanel",
                                        "Creating Menu HandDecorationPanel", "Creating Menu Rateus"}));
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
    ASSERT_NE(nav->CreatedPanel(GameState::MainMenu), nullptr);
    EXPECT_TRUE(nav->CreatedPanel(GameState::MainMenu)->gameObject()->activeInHierarchy());
    // A shown copy hangs under the camera, not where its template stood.
    EXPECT_EQ(nav->CreatedPanel(GameState::MainMenu)->transform()->parent()->gameObject()->tag, "Camera");
    // A registered panel has no copy until it is shown.
    EXPECT_EQ(nav->CreatedPanel(GameState::HandWashPanel), nullptr);
}

TEST_F(NavigationTest, PopupOverAScreenKeepsTheSameLiveCopy) {
    Start("Templates");
    nav->PushPanel(GameState::HandWashPanel);
    BasePanel* wash = nav->CreatedPanel(GameState::HandWashPanel);
    nav->PushPanel(GameState::Rateus);
    // A popup leaves the screen below it alive, so whatever the player did there is still present
    // when the popup closes.
    EXPECT_EQ(nav->CreatedPanel(GameState::HandWashPanel), wash);
    nav->PopMenu();
    Frames(1);
    EXPECT_EQ(nav->CreatedPanel(GameState::HandWashPanel), wash);
    EXPECT_EQ(nav->CreatedPanel(GameState::Rateus), nullptr);
    EXPECT_EQ(events, (std::vector<GameState>{GameState::HandWashPanel, GameState::Rateus,
                                              GameState::HandWashPanel}));
    // The two pushes are announced before their copies exist. The pop returns to a screen that
    // stayed alive under the popup, hence true.
    EXPECT_EQ(shownAtEvent, (std::vector<bool>{false, false, true}));
}

TEST_F(NavigationTest, ScreenOverScreenDestroysTheLowerCopyAndPopMakesANewOne) {
    Start("Templates");
    // Held by Ref, since the push below destroys this copy.
    Ref<BasePanel> menu(nav->CreatedPanel(GameState::MainMenu));
    nav->PushPanel(GameState::HandWashPanel);
    Frames(1);
    EXPECT_FALSE(menu) << "the lower screen's copy is destroyed";
    nav->PopMenu();
    ASSERT_NE(nav->CreatedPanel(GameState::MainMenu), nullptr);
    // Ids are compared because a new copy may lie at the address of the old one, which would make
    // pointers look equal.
    EXPECT_NE(nav->CreatedPanel(GameState::MainMenu)->GetInstanceID(), menu.id());
}

TEST_F(NavigationTest, PopToPeekRestartsTheTopAndKeepsTheStack) {
    Start("Templates");
    nav->PushPanel(GameState::HandWashPanel);
    nav->PushPanel(GameState::HandDecorationPanel);
    Ref<BasePanel> top(nav->CreatedPanel(GameState::HandDecorationPanel));
    events.clear();
    // Popping to the state already on top doesn't end early: the panel is hidden and shown again,
    // which restarts it. The stack keeps its three entries and one event is sent.
    nav->PopMenuToState(nav->NavigationStackPeek());
    Frames(1);
    EXPECT_EQ(Stack().size(), 3u);
    EXPECT_EQ(events, std::vector<GameState>{GameState::HandDecorationPanel});
    EXPECT_FALSE(top) << "hidden (destroyed) and shown anew";
    EXPECT_NE(nav->CreatedPanel(GameState::HandDecorationPanel), nullptr);
}

TEST_F(NavigationTest, PopToMainMenuFromDeepHidesEverythingAbove) {
    Start("Objects");
    nav->PushPanel(GameState::HandWashPanel);
    nav->PushPanel(GameState::HandDecorationPanel);
    nav->PushPanel(GameState::Rateus);
    events.clear();
    nav->PopMenuToState(GameState::MainMenu);
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
    // Three panels are left at once but only the final state is announced, so handlers never see
    // the ones passed on the way.
    EXPECT_EQ(events, std::vector<GameState>{GameState::MainMenu});
    for (const char* name : {"wash", "deco", "rate"}) {
        // Keeps the test from passing merely because no object has the name.
        bool found = false;
        for (GameObject* o : Scene::Current().Objects())
            if (o->name == name) {
                found = true;
                EXPECT_FALSE(o->activeSelf()) << name;
            }
        EXPECT_TRUE(found);
    }
    EXPECT_NE(GameObject::Find("menu"), nullptr);
}

TEST_F(NavigationTest, BackKeyPopsAndHonoursPauseAndTheFlag) {
    Start("Templates");
    nav->PushPanel(GameState::Rateus);
    // The popup makes two entries. Both the pause and the flag must block the key, each by itself,
    // before the last press closes the popup.
    GameManager::Instance()->PauseGame();
    PressEscape();
    EXPECT_EQ(Stack().size(), 2u) << "paused: nothing happens";
    GameManager::Instance()->UnPauseGame();
    nav->isBackBtnPressed = true;
    PressEscape();
    EXPECT_EQ(Stack().size(), 2u);
    nav->isBackBtnPressed = false;
    PressEscape();
    EXPECT_EQ(Stack().size(), 1u) << "over a popup, the popup closes";
    // The check belongs to quitting from the main menu; closing a popup must not open it.
    EXPECT_FALSE(GrownUpGate::Instance()->isAsking());
}

// Holds the check's button long enough, then taps the right digit or a wrong one.
void AnswerGate(GrownUpGate* gate, bool right) {
    gate->SetHeld(true);
    // 200 frames are about 3.3 seconds of holding. The digits are read only after the check has
    // begun to take answers.
    for (int i = 0; i < 200; ++i) Engine::Get().Frame(1.0f / 60, InputFrame{});
    ASSERT_TRUE(gate->isAnswering());
    const auto numbers = gate->numbers();
    // A wrong answer differs in the last digit alone, so the check has to compare the whole row.
    // The expression n % 9 + 1 turns 4 into 5 and 9 into 1: another digit, still from 1 to 9.
    for (int i = 0; i < GrownUpGate::kNumbers; ++i)
        gate->Answer(right || i < GrownUpGate::kNumbers - 1 ? numbers[i] : numbers[i] % 9 + 1);
}

TEST_F(NavigationTest, BackKeyOnTheMainMenuAsksAGrownUpBeforeQuitting) {
    for (bool right : {true, false}) {
        // Called by hand because both cases run in one test; the quit request of the first, right
        // answer must not carry over to the second.
        SetUp();  // a fresh game per case
        Start("Templates");
        GrownUpGate* gate = GrownUpGate::Instance();
        PressEscape();
        EXPECT_TRUE(gate->isAsking());
        EXPECT_FALSE(Application::quitRequested()) << "a child's tap on the back key does not quit";
        AnswerGate(gate, right);
        Frames(1);
        EXPECT_EQ(Application::quitRequested(), right);
        EXPECT_FALSE(gate->isAsking());
        // Right or wrong, the answer leaves the stack as it was: the main menu is not popped on
        // the way out.
        EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
    }
}

TEST_F(NavigationTest, BackKeyWithTheCheckOpenClosesOnlyTheCheck) {
    for (bool overPopup : {false, true}) {
        SetUp();
        Start("Templates");
        if (overPopup) nav->PushPanel(GameState::Rateus);
        GrownUpGate* gate = GrownUpGate::Instance();
        // The check is opened for a link here, not for quitting, and the back key must close it
        // all the same.
        gate->Ask("https://example.org/x");
        const auto before = Stack();
        PressEscape();
        EXPECT_FALSE(gate->isAsking()) << overPopup;
        // With the popup below, one press must not close both: the check takes the key and the
        // stack stays.
        EXPECT_EQ(Stack(), before) << overPopup;
        EXPECT_FALSE(Application::quitRequested()) << overPopup;
    }
}

TEST_F(NavigationTest, WithoutACheckTheBackKeyNeverQuits) {
    // The empty last argument leaves the check out of the scene. The key then warns and does
    // nothing, as quitting without asking would let a child leave the game.
    Start("Templates", "", "");
    PressEscape();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no grown-up check in the scene"));
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
}

TEST_F(NavigationTest, UnknownStatesAndBadPopsChangeNothing) {
    Start("Templates");
    nav->PushPanel(GameState::DailyBonusPopup);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no panel is registered for state DailyBonusPopup"));
    // This state has a panel, but it was never pushed. The pop is refused before anything is
    // removed, instead of emptying the stack in search of it.
    nav->PopMenuToState(GameState::HandWashPanel);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not on the navigation stack"));
    EXPECT_EQ(Stack(), std::vector<GameState>{GameState::MainMenu});
    EXPECT_TRUE(events.empty());
}

TEST_F(NavigationTest, ADuplicateOrUnknownStateLeavesOutThatPanelOnly) {
    // The extra panels come first in the list's tail: a second MainMenu and a state that does not
    // exist; the four panels of the scene register around them and the game starts as usual.
    Load(NavScene("Templates", R"(,{"ref":1},{"ref":5})",
                  R"({"name":"newscreen","template":true,"components":[{"id":5,"type":"BasePanel",
                      "fields":{"state":"NotAStateYet"}}]},)"));
    Frames(1);
    auto* n = GameNavigationController::Instance();
    const std::vector<std::string> errors = test::LogLines(LogLevel::Error);
    // Exactly two errors, one for each bad panel: first the unknown state name with the file it
    // stands in, then the second MainMenu with the panel that holds the state already.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("fixture.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("NotAStateYet"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("a panel for state MainMenu ('menu') is registered already"), std::string::npos)
        << errors[1];
    // The line is logged before a duplicate is refused, so MainMenu appears twice and the line
    // alone doesn't prove that a panel was registered. The panel with the unknown state gets none.
    EXPECT_EQ(InfoLinesStartingWith("Creating Menu "),
              (std::vector<std::string>{"Creating Menu MainMenu", "Creating Menu HandWashPanel",
                                        "Creating Menu HandDecorationPanel", "Creating Menu Rateus",
                                        "Creating Menu MainMenu"}));
    EXPECT_EQ(n->navigationStack(), std::vector<GameState>{GameState::MainMenu});
    // Rateus stands before the two bad entries in the list and must still be usable.
    EXPECT_TRUE(n->HasPanel(GameState::Rateus));
}

}  // namespace
