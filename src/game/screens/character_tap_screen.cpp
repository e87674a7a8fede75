/*
 * Reads the character chosen earlier from the game manager and switches on the matching girl; a
 * tap then pushes the hand wash panel. A bad number or an empty slot leaves no girl switched on by
 * this code.
 */
#include "game/screens/character_tap_screen.h"

#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/screens/character_number.h"

namespace zd {

void CharacterTapScreen::Describe(TypeBuilder<CharacterTapScreen>& t) {
    DescribePanel(t);
    t.Field("girls", &CharacterTapScreen::girls)
        .Method("CharacterClicked", &CharacterTapScreen::CharacterClicked);
}

void CharacterTapScreen::Start() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The list's own size is the limit, so the index below stays in range, and an empty list
    // refuses any number. Character "1" is girls[0].
    auto n =
        ParseCharacterNumber(gm->characterIndex, static_cast<int>(girls.size()), "CharacterTapScreen.Start");
    if (!n) return;
    if (GameObject* girl = girls[*n - 1].get())
        girl->SetActive(true);
    else
        Log::Error("CharacterTapScreen.Start: girl " + std::to_string(*n) + " is not set");
}

void CharacterTapScreen::CharacterClicked() {
    if (auto* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::HandWashPanel);
}

}  // namespace zd
