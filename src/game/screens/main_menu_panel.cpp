/*
 * Turns the home screen's taps into screen changes. The handlers go through Push, while Start and
 * PlayButton also reach the more-games service through MoreGames. That service is optional to the
 * flow: when it is absent an error is logged and play goes on.
 */
#include "game/screens/main_menu_panel.h"

#include "game/core/game_navigation_controller.h"
#include "game/core/more_game_scripts.h"
#include "game/outreach/grown_up_gate.h"
#include "platform/log.h"

namespace zd {

namespace {

// `handler` only labels the error line; callers have to test the result for null.
MoreGameScripts* MoreGames(const char* handler) {
    MoreGameScripts* more = MoreGameScripts::Instance.get();
    if (!more) Log::Error(std::string(handler) + ": no MoreGameScripts in the scene");
    return more;
}

// Without a navigation controller the tap does nothing and logs nothing.
void Push(GameState state) {
    if (auto* nav = GameNavigationController::Instance()) nav->PushPanel(state);
}

}  // namespace

void MainMenuPanel::Describe(TypeBuilder<MainMenuPanel>& t) {
    DescribePanel(t);
    t.Method("PlayButton", &MainMenuPanel::PlayButton)
        .Method("OnPrivacyPolicyClicked", &MainMenuPanel::OnPrivacyPolicyClicked)
        .Method("OnFeedbackButtonClicked", &MainMenuPanel::OnFeedbackButtonClicked)
        .Method("OnDailyBonusClicked", &MainMenuPanel::OnDailyBonusClicked)
        .Method("OnGrownUpsCornerClicked", &MainMenuPanel::OnGrownUpsCornerClicked);
}

void MainMenuPanel::Start() {
    if (MoreGameScripts* more = MoreGames("MainMenuPanel.Start")) more->MoreGameOn();
}

void MainMenuPanel::PlayButton() {
    if (MoreGameScripts* more = MoreGames("MainMenuPanel.PlayButton")) {
        more->MoreGameInterOn();
        more->MoreGameOff();
    }
    // Outside the test above, so a missing service cannot keep the player from the hand.
    Push(GameState::HandDecorationPanel);
}

void MainMenuPanel::OnPrivacyPolicyClicked() {
    Push(GameState::PrivacyPolicy);
}
void MainMenuPanel::OnFeedbackButtonClicked() {
    Push(GameState::Rateus);
}
void MainMenuPanel::OnDailyBonusClicked() {
    Push(GameState::DailyBonusPopup);
}
// The push is handed over as a callback, so the tap alone does not open the corner.
void MainMenuPanel::OnGrownUpsCornerClicked() {
    GrownUpGate::AskThen([] { Push(GameState::GrownUpsCorner); });
}

}  // namespace zd
