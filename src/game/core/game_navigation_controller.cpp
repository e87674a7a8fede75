#include "game/core/game_navigation_controller.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/singleton.h"
#include "game/core/back_key_closes.h"
#include "game/core/game_manager.h"
#include "platform/log.h"

namespace zd {

Ref<GameNavigationController> GameNavigationController::instance;
GameNavigationController::BackKeyGate GameNavigationController::backKeyGate_;

void GameNavigationController::SetBackKeyGate(BackKeyGate gate) {
    backKeyGate_ = std::move(gate);
}

void GameNavigationController::Describe(TypeBuilder<GameNavigationController>& t) {
    t.Field("panels", &GameNavigationController::panels)
        .Field("mode", &GameNavigationController::mode)
        .Field("isBackBtnPressed", &GameNavigationController::isBackBtnPressed)
        .Field("initialState", &GameNavigationController::initialState)
        .Method("PushPanel", &GameNavigationController::PushPanel)
        .Method("PopMenu", &GameNavigationController::PopMenu)
        .Method("PopMenuToState", &GameNavigationController::PopMenuToState)
        .Method("PurgeNavigationStack", &GameNavigationController::PurgeNavigationStack);
}

GameNavigationController* GameNavigationController::Instance() {
    // The scene is searched only while no instance is held; later calls reuse the one found.
    if (!instance)
        instance =
            Ref<GameNavigationController>(Scene::Current().FindObjectOfType<GameNavigationController>());
    return instance.get();
}

void GameNavigationController::Awake() {
    // The first controller survives scene loads together with its stack, and a later copy is
    // removed.
    if (!IsLaterCopy(gameObject(), "GameNavigationController"))
        Scene::Current().DontDestroyOnLoad(gameObject());
    else
        Scene::Current().Destroy(gameObject());
}

void GameNavigationController::RegisterPanels() {
    panelsTable_.clear();
    createdPanels_.clear();
    for (const Ref<BasePanel>& ref : panels) {
        BasePanel* p = ref.get();
        if (!p) {
            // Its file failed to load, and said so in its own error line.
            Log::Warning("GameNavigationController: an entry of panels is empty; it is skipped");
            continue;
        }
        // A panel whose file named no known state was reported when the file loaded; it stands for
        // nothing, and the other panels register as usual.
        if (!IsKnownState(p->state)) continue;
        Log::Info("Creating Menu " + ToString(p->state));
        if (panelsTable_.count(p->state)) {
            // A state may stand for one panel only: the later one is left out, the others register.
            Log::Error("GameNavigationController: a panel for state " + ToString(p->state) + " ('" +
                       p->gameObject()->name + "') is registered already; this one is left out");
            continue;
        }
        panelsTable_[p->state] = ref;
        p->gameObject()->SetActive(true);
        p->gameObject()->SetActive(false);
    }
}

void GameNavigationController::Start() {
    RegisterPanels();
    navigationStack_.clear();
    HideAllPanels();
    PushPanel(initialState);
}

void GameNavigationController::Update() {
    if (!Input::GetKeyDown("escape") || isBackBtnPressed) return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isPaused) return;
    // The back key acts on what is in front only: an advert card, the grown-up check or a card over
    // the screen closes before any popup below it, and nothing below the topmost one moves.
    BackKeyCloses* layer = BackKeyCloses::Topmost();
    if (layer && layer->priority > 0) {
        layer->CloseByBackKey();
        return;
    }
    if (backKeyGate_.closeIfAsking && backKeyGate_.closeIfAsking()) return;
    BasePanel* top = navigationStack_.empty() ? nullptr : GetMenuForState(navigationStack_.back());
    const bool popupInFront = top && top->isPopup && popupPushedAt_ > (layer ? layer->openedAt() : 0);
    if (layer && !popupInFront) {
        layer->CloseByBackKey();
        return;
    }
    // Every screen is for a young child: no way out of the game without a grown-up. At the bottom
    // of the stack the key asks before quitting.
    if (navigationStack_.size() > 1)
        BackOnTopPanel();
    else if (backKeyGate_.askToQuit && backKeyGate_.askToQuit())
        return;
    else
        Log::Warning(
            "GameNavigationController: there is no grown-up check in the scene, so the back key "
            "does not quit");
}

// The panel in front decides what back means there (most pop; a dressed hand keeps its work).
void GameNavigationController::BackOnTopPanel() {
    const GameState top = navigationStack_.back();
    BasePanel* panel = mode == Mode::Templates ? CreatedPanel(top) : nullptr;
    if (!panel && mode == Mode::Objects && HasPanel(top)) panel = GetMenuForState(top);
    if (panel)
        panel->BackBtnPressed();
    else
        PopMenu();
}

// A state without an entry and an entry whose panel is gone both log an error and give null.
// Callers may pass that null straight on, because ShowPanel and HideMenu accept it.
BasePanel* GameNavigationController::GetMenuForState(GameState state) const {
    auto it = panelsTable_.find(state);
    BasePanel* p = it == panelsTable_.end() ? nullptr : it->second.get();
    if (!p) Log::Error("GameNavigationController: no panel is registered for state " + ToString(state));
    return p;
}

// Logs nothing, since having no live copy is the normal case before a panel is first shown.
BasePanel* GameNavigationController::CreatedPanel(GameState state) const {
    auto it = createdPanels_.find(state);
    return it == createdPanels_.end() ? nullptr : it->second.get();
}

void GameNavigationController::ChangeGameStateTo(GameState state) {
    // Handlers may subscribe or unsubscribe while we call them: walk a copy.
    auto handlers = gameStateChanged_;
    // Because of the copy, a handler removed during the walk is still called this once, and one
    // added during it waits for the next change.
    for (auto& [token, fn] : handlers) fn(state);
}

int GameNavigationController::AddGameStateChangedHandler(OnGameStateChange handler) {
    gameStateChanged_.push_back({nextHandlerToken_, std::move(handler)});
    // Returns the token just stored and then moves the counter on, so each handler gets its own
    // number and removing one leaves the others' tokens valid.
    return nextHandlerToken_++;
}

void GameNavigationController::RemoveGameStateChangedHandler(int token) {
    std::erase_if(gameStateChanged_, [token](const auto& h) { return h.first == token; });
}

void GameNavigationController::ShowPanel(BasePanel* p) {
    if (!p) return;
    if (mode == Mode::Objects) {
        p->gameObject()->SetActive(true);
        return;
    }
    if (mode != Mode::Templates) return;
    // A copy that is still alive is used again. This happens when a popup closes: the panel below
    // was never hidden, and a second copy must not be made.
    if (BasePanel* live = CreatedPanel(p->state)) {
        live->gameObject()->SetActive(true);
        return;
    }
    GameObject* copy = Scene::Current().Instantiate(p->gameObject());
    if (!copy) return;
    if (GameObject* camera = GameObject::FindWithTag("Camera"))
        copy->transform()->SetParent(camera->transform());
    else
        Log::Error("GameNavigationController: no object tagged \"Camera\" to hold the panel");
    // Set after parenting, so that the copy has a scale of one relative to its parent whatever
    // SetParent did to it.
    copy->transform()->localScale = Vector3::one();
    copy->SetActive(true);
    // Stored under the state of the template, which is the key HideMenu uses to find the copy and
    // destroy it.
    createdPanels_[p->state] = Ref<BasePanel>(copy->GetComponent<BasePanel>());
}

void GameNavigationController::HideMenu(BasePanel* p) {
    if (!p) return;
    if (mode == Mode::Objects) {
        p->gameObject()->SetActive(false);
        return;
    }
    if (mode != Mode::Templates) return;
    auto it = createdPanels_.find(p->state);
    if (it == createdPanels_.end()) return;
    BasePanel* live = it->second.get();
    // The pointer is taken before the erase, which invalidates the iterator. With the entry gone,
    // the next ShowPanel makes a fresh copy, so changes made in the old one are lost.
    createdPanels_.erase(it);
    if (!live) return;
    live->gameObject()->SetActive(false);
    Scene::Current().Destroy(live->gameObject());
}

void GameNavigationController::HideAllPanels() {
    for (auto& [state, ref] : panelsTable_) HideMenu(ref.get());
}

void GameNavigationController::PushPanel(GameState state) {
    BasePanel* p = GetMenuForState(state);
    if (!p) return;
    // A quick double tap asks twice before the popup is up: it opens once, never stacked on itself.
    if (p->isPopup &&
        std::find(navigationStack_.begin(), navigationStack_.end(), state) != navigationStack_.end()) {
        Log::Info("GameNavigationController: " + ToString(state) + " is open already");
        return;
    }
    if (!p->isPopup && !navigationStack_.empty()) HideMenu(GetMenuForState(navigationStack_.back()));
    navigationStack_.push_back(state);
    if (p->isPopup) popupPushedAt_ = BackKeyCloses::NextStamp();
    ChangeGameStateTo(state);
    ShowPanel(p);
}

void GameNavigationController::PopMenu() {
    if (navigationStack_.empty()) {
        Log::Error("GameNavigationController: PopMenu on an empty navigation stack");
        return;
    }
    HideMenu(GetMenuForState(navigationStack_.back()));
    navigationStack_.pop_back();
    // Popping the last state leaves no panel to show, and the handlers are not called.
    if (navigationStack_.empty()) return;
    GameState top = navigationStack_.back();
    ChangeGameStateTo(top);
    ShowPanel(GetMenuForState(top));
}

void GameNavigationController::PopMenuToState(GameState state) {
    // Popping to a state that is not on the stack would empty it; refuse instead.
    if (std::find(navigationStack_.begin(), navigationStack_.end(), state) == navigationStack_.end()) {
        Log::Error("GameNavigationController: PopMenuToState(" + ToString(state) +
                   ") but that state is not on the navigation stack");
        return;
    }
    // Takes one panel off at a time. With MainMenu, A, B on the stack and A wanted, B is hidden
    // and popped, then A is hidden and the loop ends. The target is thus hidden as well and shown
    // again below, which in Templates mode gives a new copy of it.
    HideMenu(GetMenuForState(navigationStack_.back()));
    // The search above guarantees that the loop meets the state before the stack runs empty. If
    // the state is there more than once, the one nearest the top is kept.
    while (navigationStack_.back() != state) {
        navigationStack_.pop_back();
        HideMenu(GetMenuForState(navigationStack_.back()));
    }
    ChangeGameStateTo(state);
    ShowPanel(GetMenuForState(state));
}

GameState GameNavigationController::NavigationStackPeek() const {
    if (navigationStack_.empty()) {
        Log::Error("GameNavigationController: NavigationStackPeek on an empty navigation stack");
        // Calling back() on an empty stack is undefined, so the caller gets the initial state as a
        // usable answer.
        return initialState;
    }
    return navigationStack_.back();
}

// Forgets the history only: no panel is hidden and no handler is called. The next PushPanel finds
// an empty stack and so hides nothing either.
void GameNavigationController::PurgeNavigationStack() {
    navigationStack_.clear();
}

}  // namespace zd
