#include "game/ads/unlock_offer_reward.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/ads/surprize_box.h"
#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"
#include "platform/log.h"

namespace zd {
namespace {

constexpr float kBurstSeconds = 1.2f;

}  // namespace

UnlockOfferReward* UnlockOfferReward::ForPendingUnlock() {
    PendingUnlock* holder = PendingUnlock::Instance();
    if (!holder) return nullptr;
    if (auto* r = holder->GetComponent<UnlockOfferReward>()) return r;
    return holder->gameObject()->AddComponent<UnlockOfferReward>();
}

void UnlockOfferReward::Checked_Fun() {
    PendingUnlock* holder = PendingUnlock::Instance();
    if (!holder) return;
    GameManager* gm = GameManager::Instance();
    const bool fromBox = gm && gm->onUnlockCharacterClicked;
    holder->RewardUser();
    if (!fromBox) return;
    // The grid answers the grant by sliding away under the star burst; a second layout brings it back.
    Invoke("LayOutGridAgain", kBurstSeconds);
    // The box may already have shrunk away (its object inactive); it is found all the same.
    for (GameObject* o : Scene::Current().Objects())
        if (auto* box = o->GetComponent<SurprizeBox>()) box->RewardUser();
}

void UnlockOfferReward::LayOutGridAgain() {
    GameObject::BroadcastToAll("InitializeItems");
}

}  // namespace zd
