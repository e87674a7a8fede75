/*
 * Picks which of two sets of objects the popup shows when it starts, and closes it on OK.
 */
#include "game/ads/try_later_video_popup.h"

#include "engine/game_object.h"
#include "game/core/corner_settings.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"

namespace zd {

void TryLaterVideoPopup::Start() {
    // The offer ended without a video, so a later reward must not be credited to the surprise box.
    if (auto* gm = GameManager::Instance()) gm->onUnlockCharacterClicked = false;
    const bool off = CornerSettings::AdvertsOff();
    // The two lists get opposite states, and empty references are skipped.
    for (const Ref<GameObject>& o : whenNoVideo)
        if (GameObject* g = o.get()) g->SetActive(!off);
    for (const Ref<GameObject>& o : whenAdvertsOff)
        if (GameObject* g = o.get()) g->SetActive(off);
}

void TryLaterVideoPopup::OnOKButtonClicked() {
    if (auto* s = SoundManager::Instance()) s->PlayButtonClickSound();
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenu();
}

}  // namespace zd
