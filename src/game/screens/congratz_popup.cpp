/*
 * Runs the popup on a chain of timed calls: Start fills in the item and schedules HidePopup, which
 * starts the fade and schedules PopPanel, so it closes about 6 s after opening. Without a pending
 * unlock the same timing still applies.
 */
#include "game/screens/congratz_popup.h"

#include "game/catalog/pending_unlock.h"
#include "game/core/game_navigation_controller.h"
#include "game/screens/picture_fit.h"
#include "platform/log.h"
#include "ui/tween_alpha.h"
#include "ui/ui_label.h"
#include "ui/ui_texture.h"

namespace zd {

void CongratzPopup::Describe(TypeBuilder<CongratzPopup>& t) {
    DescribePanel(t);
    t.Field("imageHolder", &CongratzPopup::imageHolder)
        .Field("imageName", &CongratzPopup::imageName)
        .Method("HidePopup", &CongratzPopup::HidePopup)
        .Method("PopPanel", &CongratzPopup::PopPanel);
}

void CongratzPopup::Start() {
    if (PendingUnlock* holder = PendingUnlock::Instance()) {
        if (imageName) imageName->text = holder->itemToUnlockText;
        ShowFitted(imageHolder.get(), holder->itemToUnlockTexture, 290);
    }
    Invoke("HidePopup", 5);
}

void CongratzPopup::HidePopup() {
    if (auto* fade = GetComponent<TweenAlpha>())
        fade->PlayForward();
    else
        Log::Warning("CongratzPopup: no alpha tween to fade out with");
    // Scheduled whether or not a tween was found, so a popup that cannot fade still closes.
    Invoke("PopPanel", 1);
}

void CongratzPopup::PopPanel() {
    // The back key may have closed the popup already; then the screen below must stay.
    auto* nav = GameNavigationController::Instance();
    // Only the top of the navigation stack is popped, hence the check that it is this popup.
    if (nav && nav->NavigationStackPeek() == GameState::Congratulations) nav->PopMenu();
}

}  // namespace zd
