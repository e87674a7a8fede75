/*
 * Looks the selection up afresh from the game manager on each call and keeps no copy; a missing
 * link on the way gives null.
 */
#include "game/screens/selected_decoration.h"

#include "game/core/game_manager.h"
#include "ui/ui_widget.h"

namespace zd {

GameObject* SelectedDecoration() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->currentlyClickedGem.get() : nullptr;
}

UIWidget* SelectedDecorationWidget() {
    GameObject* g = SelectedDecoration();
    return g ? g->GetComponent<UIWidget>() : nullptr;
}

}  // namespace zd
