/*
 * Adds up unscaled frame time until the minutes set in CornerSettings are reached, then pushes the
 * break panel onto the navigation stack. From that push showing_ holds the count still until
 * BreakTaken is called, without which no further reminder comes; Restart clears the time but not
 * showing_.
 */
#include "game/core/play_time_reminder.h"

#include <string>

#include "engine/scene.h"
#include "engine/time.h"
#include "game/core/corner_settings.h"
#include "game/core/game_navigation_controller.h"
#include "platform/log.h"

namespace zd {

Ref<PlayTimeReminder> PlayTimeReminder::instance;

void PlayTimeReminder::Describe(TypeBuilder<PlayTimeReminder>& t) {
    t.Method("Restart", &PlayTimeReminder::Restart).Method("BreakTaken", &PlayTimeReminder::BreakTaken);
}

PlayTimeReminder* PlayTimeReminder::Instance() {
    if (!instance) instance = Ref<PlayTimeReminder>(Scene::Current().FindObjectOfType<PlayTimeReminder>());
    return instance.get();
}

void PlayTimeReminder::Awake() {
    instance = Ref<PlayTimeReminder>(this);
}

void PlayTimeReminder::Restart() {
    played_ = 0;
}

void PlayTimeReminder::BreakTaken() {
    showing_ = false;
    played_ = 0;
    Log::Info("PlayTimeReminder: the break is over; the time starts again");
}

void PlayTimeReminder::Update() {
    if (showing_) return;
    const int minutes = CornerSettings::BreakMinutes();
    if (minutes == 0) return;
    played_ += Time::unscaledDeltaTime();
    if (played_ < minutes * 60.0) return;
    GameNavigationController* nav = GameNavigationController::Instance();
    // Until the panel can be shown showing_ stays false, so the time keeps growing and each Update
    // tries again. With 20 minutes set, the first try comes at 1200 seconds.
    if (!nav || !nav->HasPanel(GameState::BreakReminder)) return;
    showing_ = true;
    Log::Info("PlayTimeReminder: " + std::to_string(minutes) + " minutes played; time for a break");
    nav->PushPanel(GameState::BreakReminder);
}

}  // namespace zd
