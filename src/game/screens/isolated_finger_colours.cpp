// The studio's colour step: a base colour of the catalog opens the grid of its shades, and a shade
// both sets the polish colour and switches painting on.
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/settings.h"
#include "game/catalog/base_item.h"
#include "game/core/game_manager.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/item_list.h"
#include "game/screens/item_number.h"
#include "platform/log.h"

namespace zd {
namespace {

std::function<bool(GameObject*, const std::string&)>& RewardRunning() {
    static std::function<bool(GameObject*, const std::string&)> runs;
    return runs;
}

// True while the base colour's own padlock has a reward running: the catalog still calls it locked,
// but the child watched the video for it.
bool RewardRuns(const Ref<GameObject>& list, const std::string& name) {
    GameObject* root = list.get();
    const auto& runs = RewardRunning();
    return root && runs && runs(root, name);
}

}  // namespace

void IsolatedFingerPanel::SetRewardRunning(std::function<bool(GameObject*, const std::string&)> runs) {
    RewardRunning() = std::move(runs);
}

void IsolatedFingerPanel::BaseColorItemClicked(const std::string& index) {
    int n = 0;
    if (!ParseItemNumber(index, "IsolatedFingerPanel.BaseColorItemClicked", n)) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::string key = std::to_string(n);
    const BaseItem* item = gm->nailcolorDictionary.Find(key);
    const bool usable =
        item && (!item->isLocked() || (!SubScrollViews.empty() && RewardRuns(SubScrollViews[0], key)));
    if (!usable) return;
    GameObject* grid = colorShadesGrid.get();
    ItemList* shades = grid ? grid->GetComponentInChildren<ItemList>(true) : nullptr;
    const int per = shadesPerColor;
    const long needed = (static_cast<long>(n) + 1) * per;
    if (!shades || per < 1 || n < 0 || static_cast<long>(gm->nailPolishColor.size()) < needed) {
        Log::Error("IsolatedFingerPanel.BaseColorItemClicked: base colour " + key +
                   " has no shades (the polish table holds " + std::to_string(gm->nailPolishColor.size()) +
                   " colours, " + std::to_string(per) + " per base colour" +
                   (shades ? "" : "; no shade grid") + ")");
        if (grid) grid->SetActive(false);
        return;
    }
    grid->SetActive(true);  // first: the list makes its items when it is first shown
    shades->Renumber(n * per);
    // The polish list is open from the start, so a colour may be chosen without the tab: the hint
    // pointing at the tab has then done its work.
    if (GameObject* cue = visualCue.get()) cue->SetActive(false);
}

void IsolatedFingerPanel::ColorShadesItemClicked(GameObject* colorItem) {
    if (!colorItem) {
        Log::Error("IsolatedFingerPanel.ColorShadesItemClicked: no shade object");
        return;
    }
    if (GameObject* d = daubix.get()) d->SetActive(true);
    if (GameObject* p = panningObject.get()) p->SetActive(false);
    if (GameObject* cue = visualCue.get()) cue->SetActive(false);
    int n = 0;
    if (!ParseItemNumber(colorItem->name, "IsolatedFingerPanel.ColorShadesItemClicked", n)) return;
    if (GameManager* gm = GameManager::Instance()) gm->SetNailPolishColor(n);
}

}  // namespace zd
