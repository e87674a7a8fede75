/*
 * Runs a four-step tool table from one shared counter, washingTableSequence in GameManager. Start
 * resets the counter to 0 and calls EnableNextItem, which puts the finished tool's holder back,
 * moves the highlight frame on and lets EnableItem choose the button that may be tapped. A tap
 * reaches TableItemClicked, which looks up the button's parent and passes both to TableItemListner
 * to bring up the working copy and the drag guide. The counter is not advanced here, so
 * EnableNextItem has to be called after each change to it.
 */
#include "game/screens/hand_wash_panel.h"

#include <charconv>

#include "engine/resources.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/scene_need.h"
#include "game/core/sound_manager.h"
#include "game/screens/apply_washing_material.h"
#include "ui/tween_alpha.h"
#include "ui/tween_position.h"
#include "ui/tween_scale.h"
#include "ui/ui_button.h"
#include "ui/ui_texture.h"
#include "ui/ui_wrap_content.h"

namespace zd {

// The scene message "TableItemListner" is bound to TableItemClicked, the version that takes the
// tool alone. The two-argument TableItemListner is reached through it, so renaming either method
// must leave the registered string as it is.
void HandWashPanel::Describe(TypeBuilder<HandWashPanel>& t) {
    DescribePanel(t);
    t.Field("handTxt", &HandWashPanel::handTxt)
        .Field("screenItems", &HandWashPanel::screenItems)
        .Field("tableItems", &HandWashPanel::tableItems)
        .Field("nextButton", &HandWashPanel::nextButton)
        .Field("dragGuide", &HandWashPanel::dragGuide)
        .Method("EnableNextItem", &HandWashPanel::EnableNextItem)
        .Method("EnableItem", &HandWashPanel::EnableItem)
        .Method("TableItemListner", &HandWashPanel::TableItemClicked)
        .Method("NextButton", &HandWashPanel::NextButton)
        .Method("EnableWrapeMode", &HandWashPanel::EnableWrapeMode);
}

void HandWashPanel::Start() {
    GameManager* gm = GameManager::Instance();
    // This has to come before EnableNextItem below, which reads the counter: a value left from an
    // earlier visit, say 2, would open the table at the third tool.
    if (gm) gm->washingTableSequence = 0;
    if (auto* hand = NeedComponent<UITexture>(handTxt.get(), "HandWashPanel.Start", "handTxt")) {
        // A missing picture leaves the hand without a texture; the washing still works.
        hand->mainTexture = gm ? Resources::LoadTexture(kSkinPrefix + gm->characterIndex) : nullptr;
        hand->MakePixelPerfect();
    }
    EnableNextItem();
    Resources::UnloadUnusedAssets();
}

// A number outside the list and an empty slot both give null and a log line naming the calling
// handler, so callers just return on null.
GameObject* HandWashPanel::TableItem(int k, const char* handler) const {
    GameObject* o = k >= 0 && k < static_cast<int>(tableItems.size()) ? tableItems[k].get() : nullptr;
    if (!o) Log::Error(std::string(handler) + ": table item " + std::to_string(k) + " is not set");
    return o;
}

void HandWashPanel::EnableNextItem() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int s = gm->washingTableSequence;
    const char* h = "HandWashPanel.EnableNextItem";
    // At 0 no tool is finished yet, so there is no holder to put back. At 2, tool 1 is the
    // finished one and tool 2 comes next; at 4, tool 3 is finished and no next holder is looked
    // up.
    if (s != 0) {
        GameObject* done = TableItem(s - 1, h);
        if (!done) return;
        GameObject* holder =
            done->transform()->parent() ? done->transform()->parent()->gameObject() : nullptr;
        auto* scale = NeedComponent<TweenScale>(holder, h, "holder");
        if (!scale) return;
        // Undoes the growth that TableItemListner started with PlayForward on this same holder
        // when the tool was taken.
        scale->PlayReverse();
        auto* move = NeedComponent<TweenPosition>(holder, h, "holder");
        if (!move) return;
        move->SetEnabled(false);
        if (s < kDone) {
            GameObject* next = TableItem(s, h);
            if (!next) return;
            GameObject* nextHolder =
                next->transform()->parent() ? next->transform()->parent()->gameObject() : nullptr;
            auto* bob = NeedComponent<TweenPosition>(nextHolder, h, "holder");
            if (!bob) return;
            // The position tween sits on the holder, not on the button, and is handed from the
            // finished holder to the next one, so the movement marks the tool whose turn it is.
            bob->SetEnabled(true);
        }
    }
    EnableItem(s);
    // With the counter at 1, frame 0 fades out and frame 1 fades in. At 0 there is nothing to fade
    // out, and at 4 nothing to fade in.
    if (s > 0) ShowFrame(s - 1, false);
    if (s < kDone) ShowFrame(s, true);
    if (GameObject* guide = dragGuide.get()) guide->SetActive(false);
}

// Unlike TableItem this logs nothing: a holder with fewer than four children, or a frame without a
// TweenAlpha, simply shows no highlight. The tween is enabled before it is played, forward to show
// and in reverse to hide.
void HandWashPanel::ShowFrame(int k, bool shown) const {
    GameObject* tool = k >= 0 && k < static_cast<int>(tableItems.size()) ? tableItems[k].get() : nullptr;
    Transform* holder = tool ? tool->transform()->parent() : nullptr;
    if (!holder || holder->childCount() <= 3) return;
    if (auto* fade = holder->GetChild(3)->gameObject()->GetComponent<TweenAlpha>()) {
        fade->SetEnabled(true);
        fade->Play(shown);
    }
}

void HandWashPanel::Update() {
    GameObject* guide = dragGuide.get();
    // The search through the working tools below runs only while the guide is on screen;
    // TableItemListner turns it on again at the next tap.
    if (!guide || !guide->activeSelf()) return;
    // The child has found the drag: the guide has done its work.
    for (const auto& item : screenItems) {
        GameObject* holder = item.get();
        if (!holder || !holder->activeInHierarchy()) continue;
        for (ApplyWashingMAterial* tool : holder->GetComponentsInChildren<ApplyWashingMAterial>())
            if (tool->toolPress) guide->SetActive(false);
    }
}

void HandWashPanel::EnableItem(int itemIndexToOn) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const char* h = "HandWashPanel.EnableItem";
    // The finished case is decided by the shared counter, not by the argument. It must return
    // before the lookup further down, because 4 is past the last table slot, 3.
    if (gm->washingTableSequence == kDone) {
        GameObject* last = TableItem(kTools - 1, h);
        if (!last) return;
        if (auto* button = NeedComponent<UIButton>(last, h, "tableItems")) button->isEnabled = false;
        if (NeedObject(nextButton.get(), h, "nextButton")) nextButton->SetActive(true);
        return;
    }
    // Every button goes off first and one comes back on afterwards, which keeps tools from being
    // taken out of order. A missing tool or component ends the call at that point, with no button
    // enabled by it.
    for (int k = 0; k < kTools; ++k) {
        GameObject* item = TableItem(k, h);
        if (!item) return;
        auto* button = NeedComponent<UIButton>(item, h, "tableItems");
        if (!button) return;
        button->isEnabled = false;
        auto* pulse = NeedComponent<TweenScale>(item, h, "tableItems");
        if (!pulse) return;
        pulse->SetEnabled(false);
    }
    GameObject* on = TableItem(itemIndexToOn, h);
    if (!on) return;
    if (auto* button = NeedComponent<UIButton>(on, h, "tableItems")) button->isEnabled = true;
}

void HandWashPanel::TableItemClicked(GameObject* tool) {
    Transform* parent = tool && tool->transform()->parent() ? tool->transform()->parent() : nullptr;
    TableItemListner(parent ? parent->gameObject() : nullptr, tool);
}

// The holder's whole name must be a number: "2" picks screenItems[2], while "2a", an empty name,
// "-1" or a number past the list is logged and changes nothing on screen.
void HandWashPanel::TableItemListner(GameObject* toolParent, GameObject* tool) {
    const char* h = "HandWashPanel.TableItemListner";
    if (!NeedObject(toolParent, h, "toolParent") || !NeedObject(tool, h, "tool")) return;
    const std::string& name = toolParent->name;
    int n = -1;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || end != name.data() + name.size() || n < 0 ||
        n >= static_cast<int>(screenItems.size()) || !screenItems[n]) {
        Log::Error(std::string(h) + ": tool holder '" + name + "' is not a tool number from 0 to " +
                   std::to_string(static_cast<int>(screenItems.size()) - 1));
        return;
    }
    // The working tool comes on before the tweens are looked up, so a holder without its
    // TweenScale loses the animation but not the tool.
    screenItems[n]->SetActive(true);
    auto* grow = NeedComponent<TweenScale>(toolParent, h, "toolParent");
    if (!grow) return;
    grow->PlayForward();
    auto* pulse = NeedComponent<TweenScale>(tool, h, "tool");
    if (!pulse) return;
    pulse->SetEnabled(false);
    // Disabling the pulse stops it at whatever size it had reached, so the scale is put back to
    // one by hand.
    tool->transform()->localScale = Vector3::one();
    GameObject* glow = toolParent->transform()->childCount() > 3
                           ? toolParent->transform()->GetChild(3)->gameObject()
                           : nullptr;
    if (auto* fade = NeedComponent<TweenAlpha>(glow, h, "the holder's child 3")) fade->SetEnabled(true);
    if (GameObject* guide = dragGuide.get()) guide->SetActive(true);
}

void HandWashPanel::NextButton() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
    if (auto* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::HandDecorationPanel);
}

void HandWashPanel::EnableWrapeMode(GameObject* grid) {
    if (auto* wrap = NeedComponent<UIWrapContent>(grid, "HandWashPanel.EnableWrapeMode", "grid"))
        wrap->SetEnabled(true);
}

}  // namespace zd
