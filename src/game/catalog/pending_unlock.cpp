/*
 * Opens the held item's lock and then tells the running objects by broadcast, so handlers find it
 * already unlocked.
 */
#include "game/catalog/pending_unlock.h"

#include "engine/type_registry.h"
#include "game/core/game_manager.h"

namespace zd {

void PendingUnlock::Describe(TypeBuilder<PendingUnlock>& t) {
    t.Field("itemToUnlockTexture", &PendingUnlock::itemToUnlockTexture)
        .Field("itemToUnlockText", &PendingUnlock::itemToUnlockText)
        .Method("RewardUser", &PendingUnlock::RewardUser);
}

void PendingUnlock::RewardUser() {
    if (itemToUnlock) itemToUnlock->SetLocked(false);
    GameObject::BroadcastToAll("InitializeItems");
    Settings::Flush();
    // Without a character unlock under way, the player stays on the current screen.
    GameManager* gm = GameManager::Instance();
    if (gm && gm->onUnlockCharacterClicked) GameObject::BroadcastToAll("NavigateToSelection");
}

}  // namespace zd
