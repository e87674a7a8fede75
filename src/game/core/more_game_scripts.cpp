/*
 * Shows and hides the more-games button and card for callers that reach the component through
 * Instance. MoreGameOn also finds the MenuScripts on the button and runs its SoundonOfCheck, so
 * control passes back to the kind of component whose Start called it.
 */
#include "game/core/more_game_scripts.h"

#include "game/core/menu_scripts.h"
#include "game/core/scene_need.h"

namespace zd {

Ref<MoreGameScripts> MoreGameScripts::Instance;

void MoreGameScripts::Describe(TypeBuilder<MoreGameScripts>& t) {
    t.Field("MoreGameBtn", &MoreGameScripts::MoreGameBtn)
        .Field("MoreGameInter", &MoreGameScripts::MoreGameInter)
        .Field("IsmoreGameInter", &MoreGameScripts::IsmoreGameInter)
        .Method("MoreGameOn", &MoreGameScripts::MoreGameOn)
        .Method("MoreGameOff", &MoreGameScripts::MoreGameOff)
        .Method("MoreGameInterOn", &MoreGameScripts::MoreGameInterOn)
        .Method("MoreGameInterOff", &MoreGameScripts::MoreGameInterOff);
}

void MoreGameScripts::MoreGameOn() {
    const char* h = "MoreGameScripts.MoreGameOn";
    if (!NeedObject(MoreGameBtn.get(), h, "MoreGameBtn")) return;
    MoreGameBtn->SetActive(true);
    // The button is already active by now, so one without MenuScripts still shows; only the sound
    // step is lost, with an error line.
    if (auto* scripts = NeedComponent<MenuScripts>(MoreGameBtn.get(), h, "MoreGameBtn"))
        scripts->SoundonOfCheck();
}

void MoreGameScripts::MoreGameOff() {
    if (NeedObject(MoreGameBtn.get(), "MoreGameScripts.MoreGameOff", "MoreGameBtn"))
        MoreGameBtn->SetActive(false);
}

// The flag is tested first, so a scene that leaves it off needs no MoreGameInter and gets no error
// line.
void MoreGameScripts::MoreGameInterOn() {
    if (!IsmoreGameInter) return;
    if (NeedObject(MoreGameInter.get(), "MoreGameScripts.MoreGameInterOn", "MoreGameInter"))
        MoreGameInter->SetActive(true);
}

// Hiding does not depend on IsmoreGameInter, so a card already shown can be closed after the flag
// is cleared.
void MoreGameScripts::MoreGameInterOff() {
    if (NeedObject(MoreGameInter.get(), "MoreGameScripts.MoreGameInterOff", "MoreGameInter"))
        MoreGameInter->SetActive(false);
}

}  // namespace zd
