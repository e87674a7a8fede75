/*
 * Fills the daily bonus popup with the next gift's picture, name and waiting time, or with a
 * closing message when no gift is left. Start asks DailyBonusUnitM for the next gift once and
 * writes the texts from that answer, so they do not count down while the popup is open.
 */
#include "game/ads/daily_bonus_popup.h"

#include "engine/scene.h"
#include "game/ads/daily_bonus_unit_m.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/screens/picture_fit.h"
#include "ui/ui_label.h"
#include "ui/ui_texture.h"

namespace zd {

void DailyBonusPopup::Describe(TypeBuilder<DailyBonusPopup>& t) {
    DescribePanel(t);
    t.Field("nextItemPicture", &DailyBonusPopup::nextItemPicture)
        .Field("nextItemText", &DailyBonusPopup::nextItemText)
        .Field("whenText", &DailyBonusPopup::whenText)
        .Field("waitClock", &DailyBonusPopup::waitClock)
        .Field("waitHours", &DailyBonusPopup::waitHours)
        .Method("OnCloseButtonClicked", &DailyBonusPopup::OnCloseButtonClicked);
}

std::string DailyBonusPopup::WhenText(int64_t secondsLeft) {
    if (secondsLeft <= 0) return "Ready now! Come back to the game to get it";
    // Both units round up: 3600 s is "1 hour" and 3601 s is "2 hours", while 61 s is "2 minutes"
    // and 3599 s is "60 minutes".
    const int64_t hours = (secondsLeft + 3599) / 3600;  // a child waits "1 hour", never "0 hours"
    if (secondsLeft < 3600) {
        const int64_t minutes = (secondsLeft + 59) / 60;
        return "Come back in " + std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    }
    return "Come back in " + std::to_string(hours) + (hours == 1 ? " hour" : " hours");
}

// Also rounds up, so 30 s gives "1". An empty text means the gift is ready, and Start hides the
// clock on it.
std::string DailyBonusPopup::WaitHours(int64_t secondsLeft) {
    return secondsLeft <= 0 ? "" : std::to_string((secondsLeft + 3599) / 3600);
}

void DailyBonusPopup::Start() {
    auto* bonus = Scene::Current().FindObjectOfType<DailyBonusUnitM>();
    auto next = bonus ? bonus->Next() : std::nullopt;
    // Taken both when the scene has no DailyBonusUnitM and when it has no next gift, so bonus is
    // not null below.
    if (!next) {
        if (nextItemText) nextItemText->text = "You have every bonus gift!";
        if (whenText) whenText->text = "";
        if (nextItemPicture) nextItemPicture->gameObject()->SetActive(false);
        if (waitClock) waitClock->SetActive(false);
        return;
    }
    const std::string hours = WaitHours(next->secondsLeft);
    if (waitClock) waitClock->SetActive(!hours.empty());
    if (waitHours) waitHours->text = hours;
    // The same position indexes itemsTextures and itemsName, so the two lists must keep the same
    // order.
    ShowFitted(nextItemPicture.get(), bonus->itemsTextures[next->position], 200);
    if (nextItemText) nextItemText->text = bonus->itemsName[next->position];
    if (whenText) whenText->text = WhenText(next->secondsLeft);
}

void DailyBonusPopup::OnCloseButtonClicked() {
    if (auto* s = SoundManager::Instance()) s->PlayButtonClickSound();
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenu();
}

}  // namespace zd
