/*
 * Times the gift box's appearance and carries its offer from the tap to the reward. Start builds
 * the candidate list and sets off a chain of delayed calls that shows, shrinks and hides the box.
 * A tap copies the candidate into the pending unlock holder and opens the offer popup.
 * "SBOX_ITEMS" holds the index to search from, and moves past the candidate in RewardUser.
 */
#include "game/ads/surprize_box.h"

#include "engine/game_object.h"
#include "engine/settings.h"
#include "game/catalog/pending_unlock.h"
#include "game/core/corner_settings.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/screens/emit_shine_particles.h"
#include "platform/log.h"
#include "ui/tween_scale.h"

namespace zd {

// Invoke and BroadcastToAll find these methods by name, so the strings have to match theirs.
void SurprizeBox::Describe(TypeBuilder<SurprizeBox>& t) {
    t.Field("categoriesText", &SurprizeBox::categoriesText)
        .Field("categoriesTextures", &SurprizeBox::categoriesTextures)
        .Method("OnSurprizeBoxClicked", &SurprizeBox::OnSurprizeBoxClicked)
        .Method("TurnOnIcon", &SurprizeBox::TurnOnIcon)
        .Method("TurnOffIcon", &SurprizeBox::TurnOffIcon)
        .Method("TurnOffSurprizeBox", &SurprizeBox::TurnOffSurprizeBox)
        .Method("ToggleSurprizeBoxClicked", &SurprizeBox::ToggleSurprizeBoxClicked)
        .Method("RewardUser", &SurprizeBox::RewardUser);
}

// Skips empty entries and unlocked items. A result equal to itemsToUnlockCount_ means that nothing
// is left to offer.
int SurprizeBox::FirstLockedFrom(int i) const {
    if (i < 0) i = 0;
    while (i < itemsToUnlockCount_ && (!itemsToUnlock_[i] || !itemsToUnlock_[i]->isLocked())) ++i;
    return i;
}

void SurprizeBox::Start() {
    itemsToUnlock_.clear();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->charactersList.size() > 3) {
        itemsToUnlock_.push_back(gm->charactersList[3]);
    } else {
        Log::Error("SurprizeBox: the character catalog has no fourth character to offer");
    }
    itemsToUnlockCount_ = static_cast<int>(itemsToUnlock_.size());
    int i = FirstLockedFrom(0);
    Settings::SetInt("SBOX_ITEMS", i);
    Settings::Flush();
    // The box hides itself before its timer is set, so its appearance relies on delayed calls
    // running on an inactive object.
    gameObject()->SetActive(false);
    // Its gift is a video's reward: with adverts off it has nothing to give.
    if (i < itemsToUnlockCount_ && !CornerSettings::AdvertsOff()) Invoke("TurnOnIcon", 3);
}

void SurprizeBox::TurnOnIcon() {
    if (EmitShineParticles* sparkle = EmitShineParticles::Instance()) sparkle->EmitTheParticles();
    gameObject()->SetActive(true);
    Invoke("TurnOffIcon", 20);
}

void SurprizeBox::TurnOffIcon() {
    if (auto* tween = GetComponent<TweenScale>())
        tween->PlayReverse();
    else
        Log::Warning("SurprizeBox: no scale tween to shrink the box with");
    // Hiding waits 1 s for the shrink, and happens without a tween too.
    Invoke("TurnOffSurprizeBox", 1);
}

void SurprizeBox::TurnOffSurprizeBox() {
    gameObject()->SetActive(false);
}

void SurprizeBox::OnSurprizeBoxClicked() {
    if (auto* s = SoundManager::Instance()) s->PlayButtonClickSound();
    if (auto* gm = GameManager::Instance()) gm->onUnlockCharacterClicked = true;
    surprizeBoxClick_ = true;
    int i = FirstLockedFrom(Settings::GetInt("SBOX_ITEMS", 0));
    Settings::SetInt("SBOX_ITEMS", i);
    Settings::Flush();
    if (i >= itemsToUnlockCount_) return;
    // Captions and pictures are matched to candidates by index, so both lists need an entry at i.
    if (i >= static_cast<int>(categoriesText.size()) || i >= static_cast<int>(categoriesTextures.size())) {
        Log::Error("SurprizeBox: no caption or picture for candidate " + std::to_string(i));
        return;
    }
    // Filled before the popup is pushed, because the popup reads the holder when it starts.
    if (PendingUnlock* holder = PendingUnlock::Instance()) {
        holder->itemToUnlock = itemsToUnlock_[i];
        holder->itemToUnlockText = categoriesText[i];
        holder->itemToUnlockTexture = categoriesTextures[i];
    }
    // Kept aside until the reward arrives: for candidate 0, RewardUser stores 1 and the next
    // search starts after it.
    surprizeBoxItemIndex_ = i + 1;
    if (auto* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::UnlockOfferPopup);
}

// Despite its name it only clears the flag; the offer popup's cancel button broadcasts it.
void SurprizeBox::ToggleSurprizeBoxClicked() {
    if (surprizeBoxClick_) surprizeBoxClick_ = false;
}

// Without a tap on the box, the reward belongs to another offer and is ignored.
void SurprizeBox::RewardUser() {
    if (!surprizeBoxClick_) return;
    Settings::SetInt("SBOX_ITEMS", surprizeBoxItemIndex_);
    TurnOffSurprizeBox();
}

}  // namespace zd
