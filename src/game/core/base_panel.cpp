#include "game/core/base_panel.h"

#include "game/core/game_navigation_controller.h"

namespace zd {

void BasePanel::BackBtnPressed() {
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenu();
}

}  // namespace zd
