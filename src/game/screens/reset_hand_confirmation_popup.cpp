#include "game/screens/reset_hand_confirmation_popup.h"

#include "engine/scene.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/screens/hand_decoration_panel.h"
#include "platform/log.h"

namespace zd {
namespace {

GameNavigationController* PopupNavigation() {
    GameNavigationController* nav = GameNavigationController::Instance();
    if (!nav) Log::Error("ResetHandConfirmationPopup: no navigation controller");
    return nav;
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

}  // namespace

// The same picture-only question guards every way a dressed hand could be left (back, home):
// the hand knows whether it asked to leave or to start afresh.
void ResetHandConfirmationPopup::OnYesButtonClicked() {
    Click();
    if (HandDecorationPanel* hand = Hand(); hand && hand->ConfirmLeave()) return;
    if (auto* nav = PopupNavigation()) nav->PopMenuToState(GameState::HandDecorationPanel);
}

void ResetHandConfirmationPopup::OnNoButtonClicked() {
    Click();
    if (HandDecorationPanel* hand = Hand()) hand->CancelLeave();
    if (auto* nav = PopupNavigation()) nav->PopMenu();
}

void ResetHandConfirmationPopup::BackBtnPressed() {
    OnNoButtonClicked();
}

HandDecorationPanel* ResetHandConfirmationPopup::Hand() {
    return Scene::Current().FindObjectOfType<HandDecorationPanel>();
}

}  // namespace zd
