/*
 * Plays the click and pops the current menu through the navigation controller; either step is
 * skipped when its instance is missing.
 */
#include "game/outreach/privacy_policy_panel.h"

#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"

namespace zd {

void PrivacyPolicyPanel::OnOkButtonClicked() {
    if (auto* s = SoundManager::Instance()) s->PlayButtonClickSound();
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenu();
}

}  // namespace zd
