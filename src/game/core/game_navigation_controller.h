#pragma once
// The panel stack. The panel of the top state is the one in front: screens move forward with
// PushPanel, popups close with PopMenu, home buttons pop to MainMenu, and the back key pops (or quits
// at the bottom of the stack).
#include <functional>
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/type_registry.h"
#include "game/core/base_panel.h"
#include "game/core/game_state.h"

namespace zd {

class GameNavigationController : public Component {
    ZD_COMPONENT("GameNavigationController")
  public:
    /// How panels are shown: live copies of templates, or scene objects switched in place.
    enum class Mode { Templates, Objects };

    using OnGameStateChange = std::function<void(GameState)>;

    std::vector<Ref<BasePanel>> panels;
    Mode mode = Mode::Templates;
    bool isBackBtnPressed = false;
    GameState initialState = GameState::MainMenu;

    /// The stored controller, or the first found in the scene (then stored); never creates one.
    static GameNavigationController* Instance();

    /// What the back key asks of the grown-up check, which lives on a floor above this one and hooks
    /// itself in when the game's types are registered. `closeIfAsking` closes an open check (true when
    /// one was open); `askToQuit` asks before quitting (false when there is no check in the scene).
    struct BackKeyGate {
        std::function<bool()> closeIfAsking;
        std::function<bool()> askToQuit;
    };
    static void SetBackKeyGate(BackKeyGate gate);

    void PushPanel(GameState state);
    void PopMenu();
    void PopMenuToState(GameState state);
    GameState NavigationStackPeek() const;
    void PurgeNavigationStack();

    /// Subscribers are called in order of subscription with the new top state, after the stack has
    /// changed and before the new panel is shown. Returns a token for removal.
    int AddGameStateChangedHandler(OnGameStateChange handler);
    void RemoveGameStateChangedHandler(int token);

    const std::vector<GameState>& navigationStack() const { return navigationStack_; }
    /// In Templates mode, the live copy of a state's panel (null when not shown).
    BasePanel* CreatedPanel(GameState state) const;
    /// The registered panel of a state, or null (with an error line).
    BasePanel* GetMenuForState(GameState state) const;
    /// Whether a panel is registered for the state (no log line).
    bool HasPanel(GameState state) const { return panelsTable_.count(state) > 0; }

    static void Describe(TypeBuilder<GameNavigationController>& t);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ChangeGameStateTo(GameState state);
    void BackOnTopPanel();
    void ShowPanel(BasePanel* panel);
    void HideMenu(BasePanel* panel);
    void HideAllPanels();
    void RegisterPanels();

    static Ref<GameNavigationController> instance;
    static BackKeyGate backKeyGate_;
    std::map<GameState, Ref<BasePanel>> panelsTable_;
    std::map<GameState, Ref<BasePanel>> createdPanels_;
    std::vector<GameState> navigationStack_;
    std::vector<std::pair<int, OnGameStateChange>> gameStateChanged_;
    int nextHandlerToken_ = 1;
};

template <>
struct EnumNames<GameNavigationController::Mode> {
    static constexpr std::array<const char*, 2> names{"Templates", "Objects"};
};

}  // namespace zd
