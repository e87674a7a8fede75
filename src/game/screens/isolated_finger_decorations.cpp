// The studio's decorations: adding, selecting, deleting, taking a nail's container in, and the two
// apply buttons that end a visit.
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/set_active.h"
#include "platform/log.h"
#include "ui/particle_system.h"
#include "ui/tween_alpha.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

constexpr const char* kGemPath = "decore1/";
constexpr const char* kDiamondPath = "Gems/";
constexpr float kReturnFadeSeconds = 1.0f;

// An unset widget is passed over, so callers can switch previews without checking them first.
void SetActive(const Ref<UITexture>& w, bool on) {
    if (UITexture* t = w.get()) t->gameObject()->SetActive(on);
}

std::string TextureName(const GameObject* decoration) {
    const auto* w = decoration->GetComponent<UITexture>();
    return w && w->mainTexture ? w->mainTexture->name : std::string();
}

// Reaches direct children only, and those without a BoxCollider are left alone.
void SetCollidersOf(const Transform* container, bool on) {
    for (Transform* decoration : container->children())
        if (auto* box = decoration->gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(on);
}

}  // namespace

// The working container is whichever child stands first under gemContainerParent, looked up afresh
// on each call. Null means the visit has no container; callers must check for it.
Transform* IsolatedFingerPanel::WorkingContainer() const {
    const GameObject* parent = gemContainerParent.get();
    return parent && parent->transform()->childCount() > 0 ? parent->transform()->GetChild(0) : nullptr;
}

// Gems use preview and anything else uses preview1; the other widget is hidden so that one picture
// shows at a time. The path is rebuilt from the name of the decoration's texture, so that name has
// to match the item name AddDecoration loaded it by.
void IsolatedFingerPanel::ShowPreviewOf(GameObject* decoration) {
    const bool isGem = decoration->tag == "gem";
    UITexture* shown = (isGem ? preview : preview1).get();
    if (shown)
        shown->mainTexture =
            Resources::LoadTexture((isGem ? kGemPath : kDiamondPath) + TextureName(decoration));
    SetActive(isGem ? preview : preview1, true);
    SetActive(isGem ? preview1 : preview, false);
}

// Clones the template for the kind into the working container, makes the clone the selection and
// shows its picture in the matching preview. Returns null, with nothing created, when there is no
// container or no template.
GameObject* IsolatedFingerPanel::AddDecoration(DecorationKind kind, const std::string& itemName,
                                               bool fromTab) {
    SetActive(panningObject, true);
    Transform* container = WorkingContainer();
    if (!container) return nullptr;
    const bool isGem = kind == DecorationKind::Gem;
    const GameObject* original = (isGem ? gem : gem1).get();
    if (!original) {
        Log::Error(std::string("IsolatedFingerPanel: the ") + (isGem ? "gem" : "gem1") +
                   " template is not set");
        return nullptr;
    }
    GameObject* made = Scene::Current().Instantiate(original, container);
    Transform* t = made->transform();
    // The clone starts at the container's origin, unturned and at scale one, whatever placement
    // the template had.
    t->localPosition = {};
    t->localEulerAngles = {};
    t->localScale = Vector3::one();
    made->layer = container->gameObject()->layer;
    gemCreated = made;

    const std::string path = (isGem ? kGemPath : kDiamondPath) + itemName;
    auto* widget = made->GetComponent<UITexture>();
    // The size comes from the template's own picture: the new picture is set afterwards.
    if (widget) widget->MakePixelPerfect();
    made->SetActive(true);
    if (widget) widget->mainTexture = Resources::LoadTexture(path);

    GameManager* gm = GameManager::Instance();
    if (gm) gm->currentlyClickedGem = made;
    if (!isGem && fromTab) Log::Info("diomond");
    if (gm) {
        // The depth counter is shared by adding and selecting, so the latest decoration touched is
        // drawn on top: with the counter at 7, the new one gets depth 8 and a later tap on an
        // older one lifts that to 9.
        gm->currentlyClickedDepth += 1;
        if (widget) widget->depth = gm->currentlyClickedDepth;
    }
    const Ref<UITexture>& shown = isGem ? preview : preview1;
    if (UITexture* p = shown.get()) p->mainTexture = Resources::LoadTexture(path);
    SetActive(shown, true);
    SetActive(isGem ? preview1 : preview, false);
    if (ParticleSystem* p = NailParticle.get()) p->Play();
    return made;
}

// Adds from the diamond set whatever the name says; passing false for fromTab only leaves out the
// tab's log line.
void IsolatedFingerPanel::OngemClicked(const std::string& clickedGem) {
    Log::Info("gemName " + clickedGem);
    SetActive(panningObject, true);
    SetActive(panningObject, true);
    AddDecoration(DecorationKind::Diamond, clickedGem, false);
    if (GameManager* gm = GameManager::Instance()) gm->currentlyClickedGem = gemCreated;
}

// Tapping a decoration already on the nail selects it and raises it above the others. The preview
// follows only for the two known tags; another tag is selected but leaves the previews as they
// were.
void IsolatedFingerPanel::OngemCloneClicked(GameObject* clickedGem) {
    SetActive(panningObject, true);
    if (!clickedGem) {
        Log::Error("IsolatedFingerPanel.OngemCloneClicked: no decoration");
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->currentlyClickedGem = clickedGem;
        gm->currentlyClickedDepth += 1;
        if (auto* w = clickedGem->GetComponent<UITexture>()) w->depth = gm->currentlyClickedDepth;
    }
    Log::Info(clickedGem->tag);
    if (clickedGem->tag == "gem" || clickedGem->tag == "gem1") ShowPreviewOf(clickedGem);
}

void IsolatedFingerPanel::OnDeleteclicked() {
    GameManager* gm = GameManager::Instance();
    Transform* container = WorkingContainer();
    GameObject* selected = gm ? gm->currentlyClickedGem.get() : nullptr;
    if (!container || !selected || container->childCount() == 0) return;
    // The removal has to be immediate, because the child count read next decides whether anything
    // is left to select.
    Scene::Current().DestroyImmediate(selected);
    if (container->childCount() > 0) {
        // Children stand oldest first, so the last one is the newest. With A, B and C in the
        // container and B deleted, the count is 2 and the selection moves to C at index 1.
        GameObject* newest = container->GetChild(container->childCount() - 1)->gameObject();
        gm->currentlyClickedGem = newest;
        ShowPreviewOf(newest);
    } else {
        gm->currentlyClickedGem = nullptr;
    }
}

// Takes a nail's own container into the studio so its decorations can be worked on again, then
// selects the newest of them.
void IsolatedFingerPanel::ChangeGemContainerParent(Transform* gemContainer) {
    GameObject* parent = gemContainerParent.get();
    if (!gemContainer || !parent) {
        Log::Error("IsolatedFingerPanel.ChangeGemContainerParent: no container or no gemContainerParent");
        return;
    }
    SetCollidersOf(gemContainer, true);
    gemContainer->SetParent(parent->transform());
    // Scale, position and angles are relative to the parent, so they are reset after SetParent;
    // set earlier, they would refer to the old parent and the container could end up out of place.
    gemContainer->localScale = Vector3::one();
    gemContainer->localPosition = {};
    gemContainer->localEulerAngles = {};
    Transform* working = WorkingContainer();
    if (working && working->childCount() > 0) {
        GameObject* newest = working->GetChild(working->childCount() - 1)->gameObject();
        if (GameManager* gm = GameManager::Instance()) gm->currentlyClickedGem = newest;
        ShowPreviewOf(newest);
    }
}

void IsolatedFingerPanel::ApplyDecoration() {
    EndVisit(false);
}

void IsolatedFingerPanel::ApplyOnOne() {
    EndVisit(true);
}

// Both apply buttons and BackToHand end here, differing only in paintOne, which is passed on with
// the PlaceDecoratedNails message. The results go into GameManager first, so they are already in
// place when that message is sent.
void IsolatedFingerPanel::EndVisit(bool paintOne) {
    UITexture* nail = nailPanelTexture.get();
    if (!paintOne) Log::Info(nail && nail->mainTexture ? nail->mainTexture->name : std::string());
    GameManager* gm = GameManager::Instance();
    if (gm) {
        gm->decoratedNail = nail;
        gm->decoratedPattren = Pattren;
        // Without a container of its own the visit hands over none: an earlier visit's container
        // (already back on its nail) must not move onto this one.
        gm->decoratedGems = WorkingContainer();
    }
    SetActive(NextButton, true);
    GameObject* hand = handDecorationPanel.get();
    if (!hand) {
        Log::Error("IsolatedFingerPanel: handDecorationPanel is not set; the nail cannot be placed");
        // Leaving here keeps the studio panel open, since hiding it happens at the very end;
        // otherwise the child would be left with neither screen.
        return;
    }
    auto* fade = hand->GetComponent<TweenAlpha>();
    if (!fade) fade = hand->AddComponent<TweenAlpha>();
    // Alpha goes to 0 before the panel is activated, so the hand does not flash at full strength
    // before its one-second fade in.
    fade->SetValue(0);
    hand->SetActive(true);
    TweenAlpha::Begin(hand, kReturnFadeSeconds, 1);
    // The message goes to the hand panel's parent, because that object carries the handler, and it
    // is sent after the hand has been activated.
    if (Transform* screen = hand->transform()->parent())
        screen->gameObject()->SendMessage("PlaceDecoratedNails", paintOne);
    else
        Log::Error("IsolatedFingerPanel: handDecorationPanel has no parent to place the nail");
    SetActive(currentPanel, false);
    SetActive(colorShadesGrid, false);
}

}  // namespace zd
