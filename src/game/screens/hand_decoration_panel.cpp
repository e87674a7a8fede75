/*
 * Dresses a hand from numbered tabs and guards the way out of the screen. The tab stored by
 * TableItemListner decides what OnItemClicked does with an item name, usually loading a picture
 * and putting it on widgets; a ring waits for FingerListner to name the finger. Tapping a nail
 * hands its pattern, decorations and paint to the studio view, and PlaceDecoratedNails brings the
 * result back. Changes set dressed_ and clear photoSaved_; together these decide whether leaving
 * happens at once or asks first, with the destination held in pendingLeave_ until the popup is
 * answered.
 */
#include "game/screens/hand_decoration_panel.h"

#include <algorithm>

#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/paint/daubix.h"
#include "game/screens/emit_shine_particles.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/item_number.h"
#include "game/screens/set_active.h"
#include "platform/log.h"
#include "ui/particle_system.h"
#include "ui/tween_alpha.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"
#include "ui/ui_tweener.h"
#include "ui/ui_wrap_content.h"

namespace zd {

namespace {

// Index of the design widget among the children of a nailContainer entry. It relies on the scene's
// child order: the design has to stay the fifth child.
constexpr int kDesignOverlayChild = 4;
constexpr float kStudioFadeSeconds = 1.0f;
constexpr float kPhotoSparkleDelay = 1.0f;

void Play(const Ref<ParticleSystem>& p) {
    if (ParticleSystem* s = p.get()) s->Play();
}

// Logs when there is no controller and still returns null, so callers test the result.
GameNavigationController* Navigation() {
    GameNavigationController* nav = GameNavigationController::Instance();
    if (!nav) Log::Error("HandDecorationPanel: no navigation controller");
    return nav;
}

}  // namespace

// The quoted names are separate from the C++ ones. "NailListner" is bound to OpenNail, which takes
// just the name, while the C++ NailListner also needs the widget.
void HandDecorationPanel::Describe(TypeBuilder<HandDecorationPanel>& t) {
    DescribePanel(t);
    t.Field("SubScrollViews", &HandDecorationPanel::SubScrollViews)
        .Field("subItemsGrid", &HandDecorationPanel::subItemsGrid)
        .Field("visualCue1", &HandDecorationPanel::visualCue1)
        .Field("screenTextures", &HandDecorationPanel::screenTextures)
        .Field("nailContainer", &HandDecorationPanel::nailContainer)
        .Field("NailTexture", &HandDecorationPanel::NailTexture)
        .Field("PattrenTexture", &HandDecorationPanel::PattrenTexture)
        .Field("gemParent", &HandDecorationPanel::gemParent)
        .Field("nailArt", &HandDecorationPanel::nailArt)
        .Field("fingerContainer", &HandDecorationPanel::fingerContainer)
        .Field("guid", &HandDecorationPanel::guid)
        .Field("nailsGuid", &HandDecorationPanel::nailsGuid)
        .Field("isolatedFingerScene", &HandDecorationPanel::isolatedFingerScene)
        .Field("CompletePanelThings", &HandDecorationPanel::CompletePanelThings)
        .Field("nailPainter", &HandDecorationPanel::nailPainter)
        .Field("itemsToTurnOff", &HandDecorationPanel::itemsToTurnOff)
        .Field("photoPanel", &HandDecorationPanel::photoPanel)
        .Field("nextBtn", &HandDecorationPanel::nextBtn)
        .Field("NailParticle", &HandDecorationPanel::NailParticle)
        .Field("HandParticle", &HandDecorationPanel::HandParticle)
        .Field("BackgroundParticle", &HandDecorationPanel::BackgroundParticle)
        .Field("i", &HandDecorationPanel::i)
        .Field("fingerNumber", &HandDecorationPanel::fingerNumber)
        .Field("tempitemName", &HandDecorationPanel::tempitemName)
        .Method("TableItemListner", &HandDecorationPanel::TableItemListner)
        .Method("OnItemClicked", &HandDecorationPanel::OnItemClicked)
        .Method("FingerListner", &HandDecorationPanel::FingerListner)
        .Method("NailListner", &HandDecorationPanel::OpenNail)
        .Method("SetNailNumber", &HandDecorationPanel::SetNailNumber)
        .Method("PlaceDecoratedNails", &HandDecorationPanel::PlaceDecoratedNails)
        .Method("ResetHand", &HandDecorationPanel::ResetHand)
        .Method("RemoveRings", &HandDecorationPanel::RemoveRings)
        .Method("RemoveBackground", &HandDecorationPanel::RemoveBackground)
        .Method("OnClickHomeButton", &HandDecorationPanel::OnClickHomeButton)
        .Method("NavigateToSelection", &HandDecorationPanel::NavigateToSelection)
        .Method("OnNextButtonClicked", &HandDecorationPanel::OnNextButtonClicked)
        .Method("ShowMyParticles", &HandDecorationPanel::ShowMyParticles)
        .Method("EnableGridWrap", &HandDecorationPanel::EnableGridWrap)
        .Method("InitializeItems", &HandDecorationPanel::InitializeItems)
        .Method("ClosePhoto", &HandDecorationPanel::ClosePhoto)
        .Method("OnPhotoTaken", &HandDecorationPanel::OnPhotoTaken);
}

// Puts the shared choices back to their defaults. A nail finished before any shape is picked is
// therefore clipped with "shapeBig/0".
void HandDecorationPanel::Start() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->nailShapeNumber = 0;
        gm->handimagename = "0";
    }
    Resources::UnloadUnusedAssets();
}

// Looks up a list entry without trusting the index. A negative or too large k and an unset
// reference both give null and an error naming the list, so index 5 of a five-entry NailTexture
// logs "NailTexture entry 5 is missing".
UITexture* HandDecorationPanel::Nail(const std::vector<Ref<UITexture>>& list, int k,
                                     const char* field) const {
    UITexture* w = k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
    if (!w)
        Log::Error(std::string("HandDecorationPanel: ") + field + " entry " + std::to_string(k) +
                   " is missing");
    return w;
}

UITexture* HandDecorationPanel::DesignOverlay(int k) const {
    UITexture* shape = Nail(nailContainer, k, "nailContainer");
    Transform* child = shape ? shape->transform()->GetChild(kDesignOverlayChild) : nullptr;
    return child ? child->gameObject()->GetComponent<UITexture>() : nullptr;
}

// Clips the nail through the UIPanel on the widget's parent and leaves the widget's own picture
// alone; OnItemClicked sets that itself. The widget is enabled again because choosing a nail
// design disables it.
void HandDecorationPanel::SetNailShape(int k, const TexturePtr& shape) {
    UITexture* w = Nail(nailContainer, k, "nailContainer");
    if (!w) return;
    if (Transform* parent = w->transform()->parent())
        if (auto* clip = parent->gameObject()->GetComponent<UIPanel>()) clip->clipTexture = shape;
    w->SetEnabled(true);
}

void HandDecorationPanel::PlayNailParticles() {
    for (const auto& p : NailParticle) Play(p);
}

// Switches tabs by number. The text is parsed into a local, so a name that is not a number leaves
// the current tab as it was.
void HandDecorationPanel::TableItemListner(const std::string& name) {
    SetActive(subItemsGrid, true);
    int tab = 0;
    if (!ParseItemNumber(name, "HandDecorationPanel.TableItemListner", tab)) return;
    // Stored before the range test below. With five lists, tab 7 hides them all, and later item
    // clicks fall to the default case and change nothing.
    i = tab;
    if (i == 0) SetActive(visualCue1, false);
    for (size_t k = 0; k < SubScrollViews.size(); ++k)
        if (static_cast<int>(k) != i) SetActive(SubScrollViews[k], false);
    if (i < 0 || i >= static_cast<int>(SubScrollViews.size())) return;
    GameObject* list = SubScrollViews[static_cast<size_t>(i)].get();
    if (!list) return;
    // The tween is rewound before the list is activated, so the list appears at the start of its
    // animation and not where the last run ended.
    if (auto* anim = list->GetComponent<UITweener>()) {
        anim->ResetToBeginning();
        anim->PlayForward();
    }
    list->SetActive(true);
}

// Acts on the item for the current tab i. Most tabs use the parsed number, while skins and rings
// use the name as written: on tab 3, "2" loads "Backgrounds/Background2", and on tab 1 it loads
// "handSkin2/2".
void HandDecorationPanel::OnItemClicked(const std::string& itemName) {
    int n = 0;
    if (!ParseItemNumber(itemName, "HandDecorationPanel.OnItemClicked", n)) return;
    GameManager* gm = GameManager::Instance();
    // A new choice makes an earlier photo out of date, so leaving will ask again. Picking a ring
    // counts here already, before a finger is chosen.
    if (i >= 0 && i <= 4) {
        dressed_ = true;
        photoSaved_ = false;
    }
    switch (i) {
        case 0: {
            SetActive(nailsGuid, true);
            if (gm) gm->nailShapeNumber = n;
            // Loaded once and shared by the five nails. That works because paint lives in the
            // separate NailTexture widgets, not in the shape picture.
            TexturePtr shape = Resources::LoadTexture("shapeBig/" + std::to_string(n));
            for (int j = 0; j < kNails; ++j) {
                SetNailShape(j, shape);
                if (UITexture* w = Nail(nailContainer, j, "nailContainer")) w->mainTexture = shape;
                // Shapes and designs replace each other: a shape empties the design overlays, and
                // a design in case 4 disables the shape widgets.
                if (UITexture* design = DesignOverlay(j)) design->mainTexture = nullptr;
            }
            PlayNailParticles();
            break;
        }
        case 1: {
            UITexture* skin = screenTextures.size() > 1 ? screenTextures[1].get() : nullptr;
            if (!skin) {
                Log::Error("HandDecorationPanel: screenTextures entry 1 (the hand skin) is missing");
                return;
            }
            skin->mainTexture = Resources::LoadTexture("handSkin2/" + itemName);
            // The name is recorded from the picture that was loaded, so a failed load keeps the
            // previous name.
            if (skin->mainTexture && gm) gm->handimagename = skin->mainTexture->name;
            Log::Info(itemName);
            Play(HandParticle);
            break;
        }
        case 2:
            SetActive(guid, true);
            // The ring is only remembered here. FingerListner loads it and does not clear the
            // name, so the same ring can go on several fingers in turn.
            tempitemName = itemName;
            break;
        case 3:
            if (UITexture* bg = screenTextures.empty() ? nullptr : screenTextures[0].get())
                bg->mainTexture = Resources::LoadTexture("Backgrounds/Background" + std::to_string(n));
            Play(BackgroundParticle);
            break;
        case 4: {
            SetActive(nailsGuid, false);
            TexturePtr design = Resources::LoadTexture("nailDesign/" + std::to_string(n));
            for (int j = 0; j < kNails; ++j) {
                if (UITexture* w = Nail(nailContainer, j, "nailContainer")) w->SetEnabled(false);
                if (UITexture* overlay = DesignOverlay(j)) overlay->mainTexture = design;
            }
            PlayNailParticles();
            break;
        }
        default:
            break;
    }
}

// Puts the remembered ring on the named finger. The guide object is hidden before the name is
// parsed, so it goes away even when the name is refused.
void HandDecorationPanel::FingerListner(const std::string& fingerName) {
    SetActive(guid, false);
    int k = 0;
    if (!ParseItemNumber(fingerName, "HandDecorationPanel.FingerListner", k)) return;
    fingerNumber = k;
    dressed_ = true;
    photoSaved_ = false;
    UITexture* ring = Nail(fingerContainer, k, "fingerContainer");
    if (!ring) return;
    // Before any ring is chosen the finger's ring is cleared; no picture is asked for.
    ring->mainTexture = tempitemName.empty() ? nullptr : Resources::LoadTexture("ringsnew/" + tempitemName);
    // The ring widget's first child is taken as its sparkle, and is activated before its particle
    // system is asked to play.
    if (ring->transform()->childCount() > 0) {
        GameObject* sparkle = ring->transform()->GetChild(0)->gameObject();
        sparkle->SetActive(true);
        if (auto* p = sparkle->GetComponent<ParticleSystem>()) p->Play();
    }
}

// Parses the name just to find the matching paint widget; NailListner parses it again for its own
// use.
void HandDecorationPanel::OpenNail(const std::string& nailObject) {
    int k = 0;
    if (!ParseItemNumber(nailObject, "HandDecorationPanel.NailListner", k)) return;
    NailListner(nailObject, Nail(NailTexture, k, "NailTexture"));
}

// Moves one nail into the studio. The order matters: the pattern is stored, the studio activated,
// decorations and paint handed over and the nail number recorded before "ApplyPattren" is sent.
void HandDecorationPanel::NailListner(const std::string& nailObject, UITexture* nailTex) {
    int k = 0;
    if (!ParseItemNumber(nailObject, "HandDecorationPanel.NailListner", k)) return;
    GameManager* gm = GameManager::Instance();
    UITexture* shape = Nail(nailContainer, k, "nailContainer");
    if (!shape) return;
    // An empty shape picture means no shape has been put on the nail. The shape widgets of all
    // five nails are then enabled and their designs cleared, not just those of the tapped nail.
    if (!shape->mainTexture) {
        if (gm) Log::Info(std::to_string(gm->nailShapeNumber));
        for (int j = 0; j < kNails; ++j) {
            if (UITexture* w = Nail(nailContainer, j, "nailContainer")) w->SetEnabled(true);
            if (UITexture* design = DesignOverlay(j)) design->mainTexture = nullptr;
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
    if (UITexture* pattern = Nail(PattrenTexture, k, "PattrenTexture"); pattern && gm)
        gm->unDecoratedPattren = pattern->mainTexture;
    GameObject* studio = isolatedFingerScene.get();
    // Leaving here, before CompletePanelThings is hidden, keeps the hand on screen when there is
    // no studio to show.
    if (!studio) {
        Log::Error("HandDecorationPanel: isolatedFingerScene is not set; the nail cannot be opened");
        return;
    }
    // Made transparent before it is activated; otherwise the studio could be seen at full strength
    // before the fade starts.
    if (auto* panel = studio->GetComponent<UIPanel>()) panel->alpha = 0;
    studio->SetActive(true);
    TweenAlpha::Begin(studio, kStudioFadeSeconds, 1);
    SetActive(CompletePanelThings, false);
    // The holder's first child is the container with this nail's decorations, as
    // PlaceDecoratedNails put it there. An empty holder sends no message.
    if (k < static_cast<int>(gemParent.size()))
        if (GameObject* holder = gemParent[static_cast<size_t>(k)].get();
            holder && holder->transform()->childCount() > 0)
            studio->SendMessage("ChangeGemContainerParent",
                                Value(Ref<Object>(holder->transform()->GetChild(0))));
    if (Daubix* painter = nailPainter.get())
        painter->AssignNailTexture(nailTex ? nailTex->mainTexture : nullptr);
    else
        Log::Error("HandDecorationPanel: nailPainter is not set");
    SetNailNumber(nailObject);
    studio->SendMessage("ApplyPattren");
    // The studio shows the nail as the hand shows it: its design under the paint, its art on top.
    if (auto* panel = studio->GetComponent<IsolatedFingerPanel>()) {
        panel->ShowNailDesign(DesignOverlay(k));
        panel->ShowNailArt(k < static_cast<int>(nailArt.size()) ? nailArt[static_cast<size_t>(k)].get()
                                                                : nullptr);
    }
}

// Keeps the tapped nail in GameManager for PlaceDecoratedNails(true). The number is not
// range-checked here; the lookups made with it later do that.
void HandDecorationPanel::SetNailNumber(const std::string& nailNumber) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Written only when the text is a number.
    if (!ParseItemNumber(nailNumber, "HandDecorationPanel.SetNailNumber", gm->previousTappedNail)) return;
    SetActive(nailsGuid, false);
}

// With no destination pending, ConfirmLeave returns false, which tells the popup that its yes
// means a reset and not a leave.
void HandDecorationPanel::ResetHand() {
    pendingLeave_ = Leave::None;
    if (auto* nav = Navigation()) nav->PushPanel(GameState::HandResetPopup);
}

bool HandDecorationPanel::photoShown() const {
    const GameObject* photo = photoPanel.get();
    return photo && photo->activeSelf();
}

// Undoes the innermost step first: the studio, then the photo step, then the screen itself. Each
// handled step returns, so one press goes back one level.
void HandDecorationPanel::BackBtnPressed() {
    GameObject* studio = isolatedFingerScene.get();
    if (studio && studio->activeSelf()) {
        if (auto* panel = studio->GetComponent<IsolatedFingerPanel>()) panel->BackToHand();
        return;
    }
    if (photoShown()) {
        ClosePhoto();
        return;
    }
    LeaveOrAsk(Leave::Back);
}

// Nothing is lost when the hand is untouched or its present look was photographed. A photo
// followed by a new ring clears photoSaved_, so that case asks again.
void HandDecorationPanel::LeaveOrAsk(Leave leave) {
    if (!dressed_ || photoSaved_) {
        DoLeave(leave);
        return;
    }
    pendingLeave_ = leave;
    if (auto* nav = Navigation()) nav->PushPanel(GameState::HandResetPopup);
}

// Leaves without asking; the question is settled by LeaveOrAsk or ConfirmLeave before this is
// called. What is neither Back nor Selection goes to the main menu.
void HandDecorationPanel::DoLeave(Leave leave) {
    GameNavigationController* nav = Navigation();
    if (!nav) return;
    if (leave == Leave::Back) {
        nav->PopMenu();
        return;
    }
    if (leave == Leave::Selection) {
        GoToSelection();
        return;
    }
    // No full-screen advert on the way home: a young child never meets one she did not ask for.
    Resources::UnloadUnusedAssets();
    nav->PopMenuToState(GameState::MainMenu);
}

bool HandDecorationPanel::ConfirmLeave() {
    // Copied and cleared before anything is popped, so a second yes finds None and cannot leave
    // twice.
    const Leave leave = pendingLeave_;
    pendingLeave_ = Leave::None;
    if (leave == Leave::None) return false;
    // The popup was pushed over this screen. If it stayed, the PopMenu that DoLeave makes for Back
    // would close the popup and leave the player on the hand.
    if (auto* nav = Navigation()) nav->PopMenu();  // the popup first
    DoLeave(leave);
    return true;
}

void HandDecorationPanel::CancelLeave() {
    pendingLeave_ = Leave::None;
}

// Empties up to kRingFingers ring widgets, or fewer when the list is shorter. The remembered ring
// in tempitemName stays, so it can still be put on a finger.
void HandDecorationPanel::RemoveRings() {
    for (int k = 0; k < kRingFingers && k < static_cast<int>(fingerContainer.size()); ++k)
        if (UITexture* ring = fingerContainer[static_cast<size_t>(k)].get()) ring->mainTexture = nullptr;
}

// Removing the background means showing number 0, not an empty picture.
void HandDecorationPanel::RemoveBackground() {
    if (UITexture* bg = screenTextures.empty() ? nullptr : screenTextures[0].get())
        bg->mainTexture = Resources::LoadTexture("Backgrounds/Background0");
}

void HandDecorationPanel::OnClickHomeButton() {
    LeaveOrAsk(Leave::Home);
}

void HandDecorationPanel::NavigateToSelection() {
    LeaveOrAsk(Leave::Selection);
}

void HandDecorationPanel::GoToSelection() {
    GameNavigationController* nav = Navigation();
    if (!nav) return;
    // With the main menu, the grid and this screen stacked, one pop reaches the grid. With just
    // the main menu below, the pop goes there and the grid is pushed, so back from the grid leads
    // to the main menu.
    const auto& stack = nav->navigationStack();
    if (std::find(stack.begin(), stack.end(), GameState::SelectionScene) != stack.end()) {
        nav->PopMenuToState(GameState::SelectionScene);
        return;
    }
    // Reached from the main menu's play button the grid was never shown: popping to it would find
    // nothing, so the player is taken to it over the main menu instead.
    nav->PopMenuToState(GameState::MainMenu);
    nav->PushPanel(GameState::SelectionScene);
}

// Opens the photo step. Each item's state is recorded before it is hidden, in the order of
// itemsToTurnOff, because ClosePhoto matches the two lists by index.
void HandDecorationPanel::OnNextButtonClicked() {
    turnedOff_.clear();
    for (const auto& o : itemsToTurnOff) {
        // An unset entry is recorded as false, so the list positions still agree. States shown,
        // hidden, shown become true, false, true, and the second item stays hidden on return.
        turnedOff_.push_back(o.get() && o->activeSelf());
        SetActive(o, false);
    }
    SetActive(nextBtn, false);
    SetActive(photoPanel, true);
    Invoke("ShowMyParticles", kPhotoSparkleDelay);
}

// Does nothing unless the photo step is showing, so a stray call cannot change the controls on the
// hand.
void HandDecorationPanel::ClosePhoto() {
    if (!photoShown()) return;
    // Closing within the delay would otherwise let the sparkle go off over the hand.
    CancelInvoke("ShowMyParticles");
    SetActive(photoPanel, false);
    // An item with no recorded state is shown, so a control is not left hidden for want of a
    // record.
    for (size_t k = 0; k < itemsToTurnOff.size(); ++k)
        SetActive(itemsToTurnOff[k], k < turnedOff_.size() ? turnedOff_[k] : true);
    SetActive(nextBtn, true);
}

void HandDecorationPanel::OnPhotoTaken() {
    // Holds until the next change: OnItemClicked, FingerListner and PlaceDecoratedNails each set
    // it back to false.
    photoSaved_ = true;
}

// Started by name after the delay in OnNextButtonClicked, so a new name has to be given there, in
// ClosePhoto and in Describe alike.
void HandDecorationPanel::ShowMyParticles() {
    if (EmitShineParticles* sparkle = EmitShineParticles::Instance()) sparkle->EmitTheParticles();
}

void HandDecorationPanel::EnableGridWrap(UIWrapContent* gridWrap) {
    if (gridWrap) gridWrap->SetEnabled(true);
}

}  // namespace zd
