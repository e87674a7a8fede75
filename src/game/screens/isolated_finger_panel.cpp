/*
 * Handles the tabs, colours and nail art of the one-finger studio. Opening starts a visit by
 * clearing its history and loading the finger and nail pictures that GameManager names. A tab tap
 * then goes to TableItemListner, which stores the tab in `i`, and a later item tap goes to
 * OnItemClicked, which reads `i` to choose between a colour, a decoration and an art picture, so
 * the tab has to be set before the item is tapped. Colours and brush size go to the shared
 * GameManager, while art and pattern go straight onto their widgets. The painter object is
 * switched separately from the colours.
 */
#include "game/screens/isolated_finger_panel.h"

#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/paint/daubix.h"
#include "game/screens/item_number.h"
#include "game/screens/set_active.h"
#include "platform/log.h"
#include "ui/particle_system.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"
#include "ui/ui_tweener.h"
#include "ui/ui_wrap_content.h"

namespace zd {
namespace {

constexpr int kOpeningDepth = 17;
constexpr float kPainterOffDelay = 0.3f;
constexpr int kPolishBrush = 30;
constexpr int kFineBrush = 10;
// An index, so SubScrollViewsScroll needs at least 8 entries before the list animation is looked
// up.
constexpr int kListAnimationEntry = 7;

}  // namespace

// Members are registered under text names, so odd spellings such as "Pattren" and
// "TableItemListner" have to match wherever they are used by name. The visit's history and last
// look are not registered.
void IsolatedFingerPanel::Describe(TypeBuilder<IsolatedFingerPanel>& t) {
    DescribePanel(t);
    t.Field("visualCue", &IsolatedFingerPanel::visualCue)
        .Field("colorShadesGrid", &IsolatedFingerPanel::colorShadesGrid)
        .Field("shadesPerColor", &IsolatedFingerPanel::shadesPerColor)
        .Field("fingerTxt", &IsolatedFingerPanel::fingerTxt)
        .Field("SubScrollViews", &IsolatedFingerPanel::SubScrollViews)
        .Field("SubScrollViewsScroll", &IsolatedFingerPanel::SubScrollViewsScroll)
        .Field("screenTextures", &IsolatedFingerPanel::screenTextures)
        .Field("i", &IsolatedFingerPanel::i)
        .Field("gem", &IsolatedFingerPanel::gem)
        .Field("gem1", &IsolatedFingerPanel::gem1)
        .Field("gemCreated", &IsolatedFingerPanel::gemCreated)
        .Field("preview", &IsolatedFingerPanel::preview)
        .Field("preview1", &IsolatedFingerPanel::preview1)
        .Field("panningObject", &IsolatedFingerPanel::panningObject)
        .Field("nailPanelTexture", &IsolatedFingerPanel::nailPanelTexture)
        .Field("Pattren", &IsolatedFingerPanel::Pattren)
        .Field("daubix", &IsolatedFingerPanel::daubix)
        .Field("gemContainerParent", &IsolatedFingerPanel::gemContainerParent)
        .Field("NextButton", &IsolatedFingerPanel::NextButton)
        .Field("currentPanel", &IsolatedFingerPanel::currentPanel)
        .Field("handDecorationPanel", &IsolatedFingerPanel::handDecorationPanel)
        .Field("fingerNail", &IsolatedFingerPanel::fingerNail)
        .Field("daubixPainting", &IsolatedFingerPanel::daubixPainting)
        .Field("NailParticle", &IsolatedFingerPanel::NailParticle)
        .Field("nailDesign", &IsolatedFingerPanel::nailDesign)
        .Method("EnableDaubixScript", &IsolatedFingerPanel::EnableDaubixScript)
        .Method("DisableDaubix", &IsolatedFingerPanel::DisableDaubix)
        .Method("TableItemListner", &IsolatedFingerPanel::TableItemListner)
        .Method("OnItemClicked", &IsolatedFingerPanel::OnItemClicked)
        .Method("BaseColorItemClicked", &IsolatedFingerPanel::BaseColorItemClicked)
        .Method("ColorShadesItemClicked", &IsolatedFingerPanel::ColorShadesItemClicked)
        .Method("OnResetFingerClicked", &IsolatedFingerPanel::OnResetFingerClicked)
        .Method("ResetFinger", &IsolatedFingerPanel::ResetFinger)
        .Method("ApplyPattren", &IsolatedFingerPanel::ApplyPattren)
        .Method("RemoveNailPattern", &IsolatedFingerPanel::RemoveNailPattern)
        .Method("EnableGridWrap", &IsolatedFingerPanel::EnableGridWrap)
        .Method("OnUndoClicked", &IsolatedFingerPanel::OnUndoClicked)
        .Method("OngemClicked", &IsolatedFingerPanel::OngemClicked)
        .Method("OngemCloneClicked", &IsolatedFingerPanel::OngemCloneClicked)
        .Method("OnDeleteclicked", &IsolatedFingerPanel::OnDeleteclicked)
        .Method("ChangeGemContainerParent", &IsolatedFingerPanel::ChangeGemContainerParent)
        .Method("ApplyDecoration", &IsolatedFingerPanel::ApplyDecoration)
        .Method("ApplyOnOne", &IsolatedFingerPanel::ApplyOnOne)
        .Method("ShowNailDesign", &IsolatedFingerPanel::ShowNailDesign)
        .Method("ShowNailArt", &IsolatedFingerPanel::ShowNailArt)
        .Method("BackToHand", &IsolatedFingerPanel::BackToHand);
}

// A first showing can run Opening from here and again from Start, so whatever is added to Opening
// has to bear being repeated.
void IsolatedFingerPanel::OnEnable() {
    Opening();
}

void IsolatedFingerPanel::Start() {
    Opening();
}

// Without a GameManager it leaves at once: the previous history stays and the painter is not
// scheduled to go off.
void IsolatedFingerPanel::Opening() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->currentlyClickedDepth = kOpeningDepth;
    // Applying hides the studio's content; each opening shows it again, or the next nail would
    // open on an empty screen.
    SetActive(currentPanel, true);
    // A new visit: its history starts empty, and the first look is taken once the nail is bound.
    history_.Clear();
    lookTaken_ = false;
    if (GameObject* f = fingerTxt.get())
        if (auto* w = f->GetComponent<UITexture>())
            w->mainTexture = Resources::LoadTexture("FingerNew/" + gm->handimagename);
    if (UITexture* nail = fingerNail.get()) {
        // One picture serves both as the nail's texture and as the clip of the panel around it, so
        // the drawn outline and the cut edge agree. A nailShapeNumber of 3 loads "shapeBig/3".
        TexturePtr shape = Resources::LoadTexture("shapeBig/" + std::to_string(gm->nailShapeNumber));
        if (Transform* parent = nail->transform()->parent())
            if (auto* clip = parent->gameObject()->GetComponent<UIPanel>()) clip->clipTexture = shape;
        nail->mainTexture = shape;
    }
    // The painter stays as it is until the delay has passed. The method is asked for by name, so
    // this text has to follow if DisableDaubix is renamed.
    Invoke("DisableDaubix", kPainterOffDelay);
}

void IsolatedFingerPanel::EnableDaubixScript() {
    SetActive(daubix, true);
}

void IsolatedFingerPanel::DisableDaubix() {
    SetActive(daubix, false);
}

// Visits the whole list, so the previously shown entry is hidden without being remembered. A
// `shown` that matches no index hides them all.
void IsolatedFingerPanel::ShowOnly(const std::vector<Ref<GameObject>>& lists, int shown) {
    for (size_t k = 0; k < lists.size(); ++k) SetActive(lists[k], static_cast<int>(k) == shown);
}

void IsolatedFingerPanel::TableItemListner(const std::string& name) {
    int tab = 0;
    if (!ParseItemNumber(name, "IsolatedFingerPanel.TableItemListner", tab)) return;
    // Stored before the range test further down: tab "9" leaves `i` at 9, and item taps then reach
    // the default case and do nothing.
    i = tab;
    if (SubScrollViewsScroll.size() > kListAnimationEntry)
        if (GameObject* o = SubScrollViewsScroll[kListAnimationEntry].get())
            if (auto* anim = o->GetComponent<UITweener>()) {
                // Rewound first, because a tween that has already reached its end would have
                // nothing left to play.
                anim->ResetToBeginning();
                anim->PlayForward();
            }
    SetActive(colorShadesGrid, false);
    if (tab < 0 || tab > 6) return;
    GameManager* gm = GameManager::Instance();
    // Only the colour tabs keep the painter as it is; the gem tab is the one that drags.
    if (tab >= 2) SetActive(daubix, false);
    SetActive(panningObject, tab == 2);
    ShowOnly(SubScrollViews, tab);
    if (tab == 0) {
        // Both colour tabs paint through the same brush setting, so each switch sets it again: 30
        // here, 10 for the fine brush.
        if (gm) gm->SetBrushSize(kPolishBrush);
        SetActive(visualCue, false);
    } else if (tab == 1 && gm) {
        gm->SetBrushSize(kFineBrush);
    }
}

// The number itself is used only by the two colour tabs; the others pass the text on. Parsing
// still comes first for all of them, so a name that is not a number never becomes a decoration or
// a picture path.
void IsolatedFingerPanel::OnItemClicked(const std::string& itemName) {
    int n = 0;
    if (!ParseItemNumber(itemName, "IsolatedFingerPanel.OnItemClicked", n)) return;
    GameManager* gm = GameManager::Instance();
    switch (i) {
        case 0:
            SetActive(panningObject, false);
            if (gm) gm->SetNailPolishColor(n);
            break;
        // With 40 entries in the polish table, item "0" selects entry 39 and item "3" selects
        // entry 36.
        case 1:
            SetActive(panningObject, false);
            // The fine-brush list runs through the polish table backwards: item "0" is its last entry.
            if (gm) gm->SetNailPolishColor(static_cast<int>(gm->nailPolishColor.size()) - 1 - n);
            break;
        case 2:
            AddDecoration(DecorationKind::Gem, itemName, true);
            break;
        case 3:
            AddDecoration(DecorationKind::Diamond, itemName, true);
            break;
        case 4:
            ApplyArt(itemName, {7, -185, 0}, "half nail/");
            break;
        case 5:
            ApplyArt(itemName, {6, -46, 0}, "decore2/");
            break;
        case 6:
            ApplyArt(itemName, {6, -46, 0}, "fruitdecore/");
            break;
        default:
            break;
    }
}

// The three art tabs share one overlay, so a nail carries one art picture at a time and new art
// replaces the old, whichever tab it came from. Item "4" of the half-nail tab loads "half nail/4".
void IsolatedFingerPanel::ApplyArt(const std::string& itemName, Vector3 position, const std::string& path) {
    SetActive(panningObject, false);
    UITexture* overlay = screenTextures.empty() ? nullptr : screenTextures[0].get();
    if (!overlay) {
        Log::Error("IsolatedFingerPanel: screenTextures entry 0 (the nail-art overlay) is missing");
        return;
    }
    overlay->transform()->localPosition = position;
    overlay->mainTexture = Resources::LoadTexture(path + itemName);
    // Has to follow the texture change, since the widget takes its size from the picture it now
    // shows.
    overlay->MakePixelPerfect();
    if (ParticleSystem* p = NailParticle.get()) p->Play();
}

// Only asks: the painter goes off and the popup is pushed, but nothing is wiped until ResetFinger
// runs.
void IsolatedFingerPanel::OnResetFingerClicked() {
    DisableDaubix();
    if (auto* nav = GameNavigationController::Instance())
        nav->PushPanel(GameState::FingerResetPopup);
    else
        Log::Error("IsolatedFingerPanel: no navigation controller to show the finger-reset popup");
}

// Decorations and pattern are cleared before the painter is looked up, so they go even when
// daubixPainting is not set and only the paint is left.
void IsolatedFingerPanel::ResetFinger() {
    if (Transform* container = WorkingContainer())
        for (Transform* decoration : container->children()) {
            // Hidden at once, so the history sees the reset as one step, not two frames apart.
            decoration->gameObject()->SetActive(false);
            Scene::Current().Destroy(decoration->gameObject());
        }
    if (UITexture* p = Pattren.get()) p->mainTexture = nullptr;
    if (Daubix* painter = daubixPainting.get())
        painter->ReassignNailTexture();
    else
        Log::Error("IsolatedFingerPanel.ResetFinger: daubixPainting is not set");
}

// Shows the manager's current unDecoratedPattren; ResetFinger takes it off again.
void IsolatedFingerPanel::ApplyPattren() {
    GameManager* gm = GameManager::Instance();
    if (UITexture* p = Pattren.get(); p && gm) p->mainTexture = gm->unDecoratedPattren;
}

// Clears the art overlay that ApplyArt fills, not the Pattren widget. The overlay keeps its
// position and size, which the next ApplyArt sets anew.
void IsolatedFingerPanel::RemoveNailPattern() {
    if (!screenTextures.empty())
        if (UITexture* overlay = screenTextures[0].get()) overlay->mainTexture = nullptr;
}

// Only ever switches wrapping on; a null grid is ignored.
void IsolatedFingerPanel::EnableGridWrap(UIWrapContent* gridWrap) {
    if (gridWrap) gridWrap->SetEnabled(true);
}

}  // namespace zd
