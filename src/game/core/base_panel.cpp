/*
 * Gives panels a default back action and a click sound; both go through shared instances and do
 * nothing without one.
 */
#include "game/core/base_panel.h"

#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"

namespace zd {

void BasePanel::BackBtnPressed() {
    PopTopPanel();
}

void BasePanel::PlayClick() {
    if (auto* s = SoundManager::Instance()) s->PlayButtonClickSound();
}

void BasePanel::PopTopPanel() {
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenu();
}

}  // namespace zd
