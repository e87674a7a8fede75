#include "game/screens/break_reminder_panel.h"

#include "game/core/game_navigation_controller.h"
#include "game/core/play_time_reminder.h"
#include "game/core/sound_manager.h"
#include "game/outreach/grown_up_gate.h"
#include "platform/log.h"

namespace zd {

void BreakReminderPanel::Describe(TypeBuilder<BreakReminderPanel>& t) {
    DescribePanel(t);
    t.Method("OnGrownUpClicked", &BreakReminderPanel::OnGrownUpClicked);
}

void BreakReminderPanel::Start() {
    if (SoundManager* s = SoundManager::Instance()) s->PlayPopUpSound();
}

void BreakReminderPanel::OnGrownUpClicked() {
    // The panel may be gone by the time the check is answered: the answer finds what it needs anew.
    GrownUpGate::AskThen([] {
        if (PlayTimeReminder* reminder = PlayTimeReminder::Instance()) reminder->BreakTaken();
        GameNavigationController* nav = GameNavigationController::Instance();
        if (nav && nav->NavigationStackPeek() == GameState::BreakReminder) nav->PopMenu();
    });
}

void BreakReminderPanel::BackBtnPressed() {
    OnGrownUpClicked();
}

}  // namespace zd
