/*
 * Lays out the character grid from the catalog's locks and routes a tap on one of its entries.
 * InitializeItems hides locked entries and shows the others, then picks a slide from the fourth
 * character's lock and a one-shot flag on the game manager. CharacterClicked turns the entry's
 * name into a list index, then either hands a locked item to PendingUnlock for the offer popup or
 * records the choice and opens the hand tap state.
 */
#include "game/screens/selection_screen_panel.h"

#include "game/catalog/pending_unlock.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/screens/character_number.h"
#include "ui/tween_position.h"
#include "ui/ui_center_on_child.h"
#include "ui/ui_grid.h"

namespace zd {

void SelectionScreenPanel::Describe(TypeBuilder<SelectionScreenPanel>& t) {
    DescribePanel(t);
    t.Field("charactersInGrid", &SelectionScreenPanel::charactersInGrid)
        .Field("characterTextures", &SelectionScreenPanel::characterTextures)
        .Field("charGridTween", &SelectionScreenPanel::charGridTween)
        .Field("starBurst", &SelectionScreenPanel::starBurst)
        .Method("InitializeItems", &SelectionScreenPanel::InitializeItems)
        .Method("CharacterClicked", &SelectionScreenPanel::CharacterClicked)
        .Method("SetCenterOnChild", &SelectionScreenPanel::SetCenterOnChild);
}

void SelectionScreenPanel::InitializeItems() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const auto& list = gm->charactersList;
    for (size_t i = 0; i < list.size(); ++i) {
        // Catalog and grid share one index. A missing entry ends the whole layout: earlier entries
        // are already switched, later ones keep their state, and no slide plays.
        Transform* entry = i < charactersInGrid.size() ? charactersInGrid[i].get() : nullptr;
        if (!entry) {
            Log::Error("SelectionScreenPanel.InitializeItems: grid entry " + std::to_string(i) +
                       " is not set");
            return;
        }
        if (list[i]->isLocked()) {
            entry->gameObject()->SetActive(false);
            continue;
        }
        if (entry->childCount() > 0) entry->GetChild(0)->gameObject()->SetActive(false);
        entry->gameObject()->SetActive(true);
    }
    TweenPosition* tween = charGridTween.get();
    if (!tween) {
        Log::Error("SelectionScreenPanel.InitializeItems: charGridTween is not set");
        return;
    }
    // Everything below reads index 3, so a catalog or grid with fewer than four entries leaves the
    // holder where it is.
    if (list.size() < 4 || charactersInGrid.size() < 4 || !charactersInGrid[3]) return;
    if (list[3]->isLocked()) {
        Slide(kThreeGirlsStartX, 0);
        return;
    }
    // The fourth entry goes under the holder before Reposition, so that the grid has it as a child
    // when it lays them out.
    charactersInGrid[3]->SetParent(tween->transform());
    if (auto* grid = tween->GetComponent<UIGrid>()) grid->Reposition();
    if (gm->onUnlockCharacterClicked) {
        // Cleared as soon as it is seen, so the next InitializeItems plays the ordinary slide
        // without a new burst.
        gm->onUnlockCharacterClicked = false;
        // Right after an unlock the holder travels from 0 to -1804, the reverse of the ordinary
        // slide from -1804 to 0.
        Slide(0, kFourGirlsStartX);
        if (starBurst) starBurst->SetActive(true);
    } else {
        Slide(kFourGirlsStartX, 0);
    }
}

// Needs charGridTween to be set; InitializeItems checks that before it calls.
void SelectionScreenPanel::Slide(float fromX, float toX) {
    TweenPosition* tween = charGridTween.get();
    // Set by hand as well as in the tween, so the holder is at fromX at once and not only from the
    // tween's first update.
    tween->transform()->localPosition = Vector3{fromX, 0, 0};
    tween->from = Vector3{fromX, 0, 0};
    tween->to = Vector3{toX, 0, 0};
    tween->PlayForward();
    tween->ResetToBeginning();
}

void SelectionScreenPanel::CharacterClicked(GameObject* character) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const char* h = "SelectionScreenPanel.CharacterClicked";
    if (!character) {
        Log::Error(std::string(h) + ": no character object");
        return;
    }
    auto number = ParseCharacterNumber(character->name, static_cast<int>(gm->charactersList.size()), h);
    if (!number) return;
    // Names count from 1 and the list from 0, so the entry named "3" gives index 2.
    const int n = *number - 1;
    const ItemPtr& item = gm->charactersList[n];
    auto* nav = GameNavigationController::Instance();
    if (item->isLocked()) {
        PendingUnlock* pending = PendingUnlock::Instance();
        if (!pending) return;
        pending->itemToUnlock = item;
        pending->itemToUnlockText = item->itemName;
        // With fewer textures than characters the popup gets no picture, instead of a read past
        // the end.
        pending->itemToUnlockTexture =
            n < static_cast<int>(characterTextures.size()) ? characterTextures[n] : nullptr;
        if (nav) nav->PushPanel(GameState::UnlockOfferPopup);
        return;
    }
    // Stores the entry's name, which counts from 1, not the zero-based n.
    gm->characterIndex = character->name;
    if (nav) nav->PushPanel(GameState::HandTap);
}

void SelectionScreenPanel::SetCenterOnChild(UICenterOnChild* centring) {
    if (!centring) {
        Log::Error("SelectionScreenPanel.SetCenterOnChild: no centre-on-child component given");
        return;
    }
    centring->SetEnabled(true);
}

}  // namespace zd
