/*
 * Both answers broadcast that painting is back on, then click and pop the popup; yes alone goes on
 * to broadcast the wipe.
 */
#include "game/screens/reset_finger_confirmation_popup.h"

#include "engine/game_object.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "platform/log.h"

namespace zd {
namespace {

void ClickAndClose() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
    if (auto* nav = GameNavigationController::Instance())
        nav->PopMenu();
    else
        Log::Error("ResetFingerConfirmationPopup: no navigation controller");
}

}  // namespace

// Painting comes back on before the nail is wiped.
void ResetFingerConfirmationPopup::OnYesButtonClicked() {
    GameObject::BroadcastToAll("EnableDaubixScript");
    ClickAndClose();
    // Sent last, once the pop has been asked for, and sent even when there was no navigation
    // controller to do it.
    GameObject::BroadcastToAll("ResetFinger");
}

void ResetFingerConfirmationPopup::OnNoButtonClicked() {
    GameObject::BroadcastToAll("EnableDaubixScript");
    ClickAndClose();
}

}  // namespace zd
