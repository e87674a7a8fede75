/*
 * Grants the held item and announces it, and keeps a replaceable query that says whether a
 * hidden-character unlock is under way.
 */
#include "game/catalog/pending_unlock.h"

#include "engine/game_object.h"
#include "engine/settings.h"
#include "engine/type_registry.h"

namespace zd {

namespace {
std::function<bool()>& HiddenCharacterUnlocking() {
    static std::function<bool()> query;
    return query;
}
}  // namespace

void PendingUnlock::SetHiddenCharacterUnlocking(std::function<bool()> query) {
    HiddenCharacterUnlocking() = std::move(query);
}

void PendingUnlock::Describe(TypeBuilder<PendingUnlock>& t) {
    t.Field("itemToUnlockTexture", &PendingUnlock::itemToUnlockTexture)
        .Field("itemToUnlockText", &PendingUnlock::itemToUnlockText)
        .Method("RewardUser", &PendingUnlock::RewardUser);
}

void PendingUnlock::RewardUser() {
    // The unlock comes before the broadcast, so whatever answers it already reads the item as
    // unlocked. With no item held, the broadcast and the flush still run.
    if (itemToUnlock) itemToUnlock->SetLocked(false);
    GameObject::BroadcastToAll("InitializeItems");
    Settings::Flush();
    const auto& unlocking = HiddenCharacterUnlocking();
    if (unlocking && unlocking()) GameObject::BroadcastToAll("NavigateToSelection");
}

}  // namespace zd
