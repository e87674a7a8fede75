#include "game/screens/round_keeper.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/hand_wash_panel.h"
#include "platform/log.h"

namespace zd {
namespace {

RoundKeeper* live = nullptr;
// Painted pixels copied per frame while a save is taken: a nail or two, well under a frame's time.
constexpr size_t kCopyBytesPerFrame = 1u << 20;

bool IsRoundScreen(GameState s) {
    return s == GameState::HandWashPanel || s == GameState::HandDecorationPanel;
}

// Screens that end the round being played; the popups shown over a round leave it going.
bool EndsRound(GameState s) {
    return s == GameState::MainMenu || s == GameState::SelectionScene || s == GameState::HandTap;
}

}  // namespace

void RoundKeeper::Describe(TypeBuilder<RoundKeeper>& t) {
    t.Field("saveEverySeconds", &RoundKeeper::saveEverySeconds)
        .Method("GoOn", &RoundKeeper::GoOn)
        .Method("SaveNow", &RoundKeeper::SaveNow);
}

RoundKeeper* RoundKeeper::Instance() {
    return live;
}

void RoundKeeper::Awake() {
    live = this;
    const std::string& data = Engine::Get().app.dataFolder;
    store_ = std::make_unique<RoundStore>(data.empty() ? std::string() : data + "/rounds");
    // Read before any screen starts, so the main menu knows at once whether to offer it.
    offered_ = store_->Load();
    // Going to the background or quitting waits for the save: there may be no later frame.
    Engine::Get().app.onPause.push_back([] {
        if (RoundKeeper* k = live) {
            k->SaveNow();
            k->FinishSnapshot(true);
            k->store_->Flush();
        }
    });
}

void RoundKeeper::Start() {
    if (auto* nav = GameNavigationController::Instance()) {
        navToken_ = nav->AddGameStateChangedHandler([this](GameState top) { OnStateChanged(top); });
        if (!nav->navigationStack().empty()) OnStateChanged(nav->NavigationStackPeek());
    }
}

void RoundKeeper::OnDestroy() {
    if (auto* nav = GameNavigationController::Instance(); nav && navToken_ >= 0)
        nav->RemoveGameStateChangedHandler(navToken_);
    FinishSnapshot(true);
    if (store_) store_->Flush();
    if (live == this) live = nullptr;
}

void RoundKeeper::OnStateChanged(GameState top) {
    // Leaving a screen of the round keeps it; the screen left is still there until the frame ends.
    if (playing_ != GameState::MainMenu) SaveNow();
    if (IsRoundScreen(top)) {
        if (top != playing_) hand_ = {};
        playing_ = top;
        lastSave_ = Time::unscaledTime();
    } else if (EndsRound(top)) {
        playing_ = GameState::MainMenu;
        hand_ = {};
    }
}

void RoundKeeper::Update() {
    FinishSnapshot(false);
    store_->Poll();
    if (playing_ == GameState::HandDecorationPanel && !hand_.get())
        hand_ = Ref<HandDecorationPanel>(Scene::Current().FindObjectOfType<HandDecorationPanel>());
    if (playing_ != GameState::MainMenu && !restoring_ &&
        Time::unscaledTime() - lastSave_ >= saveEverySeconds)
        SaveNow();
}

void RoundKeeper::SaveNow() {
    lastSave_ = Time::unscaledTime();
    if (playing_ == GameState::MainMenu || restoring_) return;
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto round = std::make_shared<RoundSnapshot>();
    round->screen = ToString(playing_);
    round->characterIndex = gm->characterIndex;
    round->washingStep = gm->washingTableSequence;
    round->nailShapeNumber = gm->nailShapeNumber;
    round->handimagename = gm->handimagename;
    round->clickedDepth = gm->currentlyClickedDepth;
    if (playing_ == GameState::HandDecorationPanel) {
        const HandDecorationPanel* hand = hand_.get();
        if (!hand) return;  // not found yet: the last save stands
        CaptureHand(*hand, copies_, *round);
    }
    // A snapshot still being copied is replaced by this newer one.
    taking_ = std::move(round);
    FinishSnapshot(false);
}

void RoundKeeper::FinishSnapshot(bool now) {
    if (!taking_) return;
    if (CopyPendingPixels(*taking_, copies_, now ? SIZE_MAX : kCopyBytesPerFrame) > 0) return;
    copies_.KeepOnlyThoseOf(*taking_);
    offered_ = *taking_;
    store_->Submit(std::move(taking_));
    taking_.reset();
}

void RoundKeeper::GoOn() {
    FinishSnapshot(true);
    if (!offered_) return;
    GameNavigationController* nav = GameNavigationController::Instance();
    GameManager* gm = GameManager::Instance();
    if (!nav || !gm) return;
    const GameState screen =
        offered_->screen == "HandWashPanel" ? GameState::HandWashPanel : GameState::HandDecorationPanel;
    gm->characterIndex = offered_->characterIndex;
    restoring_ = offered_;
    // The screen's own start runs first (it sets the play state up afresh); the round goes back on
    // top of that a frame later.
    restoreFrame_ = Time::frameCount() + 1;
    nav->PushPanel(screen);
}

void RoundKeeper::LateUpdate() {
    if (restoring_ && Time::frameCount() >= restoreFrame_) Restore();
}

void RoundKeeper::Restore() {
    const RoundSnapshot round = std::move(*restoring_);
    restoring_.reset();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (round.screen == "HandWashPanel") {
        auto* wash = Scene::Current().FindObjectOfType<HandWashPanel>();
        if (!wash) {
            Log::Error("Resume: the washing screen is not there");
            return;
        }
        // The table moves on one tool at a time, as it does while she washes.
        const int steps = std::clamp(round.washingStep, 0, HandWashPanel::kDone);
        for (int s = 1; s <= steps; ++s) {
            gm->washingTableSequence = s;
            wash->EnableNextItem();
        }
    } else {
        auto* hand = Scene::Current().FindObjectOfType<HandDecorationPanel>();
        if (!hand) {
            Log::Error("Resume: the whole-hand screen is not there");
            return;
        }
        RestoreHand(round, *hand);
        hand->MarkDressed();
        hand_ = Ref<HandDecorationPanel>(hand);
    }
    Log::Info("Resume: the round goes on where it was left");
    lastSave_ = Time::unscaledTime();
}

}  // namespace zd
