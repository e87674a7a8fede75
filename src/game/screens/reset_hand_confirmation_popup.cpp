/*
 * Both answers click, then leave through the navigation controller: yes unwinds the menus to the
 * hand decoration state, no pops a single one.
 */
#include "game/screens/reset_hand_confirmation_popup.h"

#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "platform/log.h"

namespace zd {
namespace {

// Logs a missing controller itself, so the callers just skip their navigation on null.
GameNavigationController* Navigation() {
    GameNavigationController* nav = GameNavigationController::Instance();
    if (!nav) Log::Error("ResetHandConfirmationPopup: no navigation controller");
    return nav;
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

}  // namespace

void ResetHandConfirmationPopup::OnYesButtonClicked() {
    Click();
    // Nothing is wiped here; this handler only navigates.
    if (auto* nav = Navigation()) nav->PopMenuToState(GameState::HandDecorationPanel);
}

void ResetHandConfirmationPopup::OnNoButtonClicked() {
    Click();
    if (auto* nav = Navigation()) nav->PopMenu();
}

}  // namespace zd
