// The studio's nail as the child sees it: the design and art carried in from the hand, and the
// visit's undo history, which keeps each finished look and puts the one before back on undo.
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/paint/daubix.h"
#include "game/screens/isolated_finger_panel.h"
#include "platform/log.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

// A look is kept only once every finger is up: a stroke, a drag or a held tool is one step.
bool AnyFingerDown() {
    // A lifted touch is still listed for the frame in which it ends, so the Ended and Canceled
    // phases count as up. The mouse button is checked as well for play without touch.
    for (int k = 0; k < Input::touchCount(); ++k) {
        const TouchPhase phase = Input::GetTouch(k).phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    }
    return Input::GetMouseButton(0);
}

// An empty source clears the picture but leaves the target's size alone.
void CopyPicture(const UITexture& from, UITexture& to) {
    to.mainTexture = from.mainTexture;
    if (from.mainTexture) to.SetDimensions(from.width(), from.height());
}

}  // namespace

UITexture* IsolatedFingerPanel::ArtOverlay() const {
    return screenTextures.empty() ? nullptr : screenTextures[0].get();
}

// The reverse of the conversion in ShowNailArt: the overlay's world position expressed in the
// nail's units. Without a nail it falls back to the overlay's local position, and without an
// overlay to zero.
Vector3 IsolatedFingerPanel::ArtPositionOnNail() const {
    const UITexture* art = ArtOverlay();
    const UITexture* nail = fingerNail.get();
    if (!art) return {};
    const Vector3 world = art->transform()->position();
    return nail ? nail->transform()->InverseTransformPoint(world) : art->transform()->localPosition;
}

void IsolatedFingerPanel::ShowNailDesign(UITexture* design) {
    if (UITexture* shown = nailDesign.get()) shown->mainTexture = design ? design->mainTexture : nullptr;
}

void IsolatedFingerPanel::ShowNailArt(UITexture* art) {
    UITexture* overlay = ArtOverlay();
    if (!overlay) return;
    if (!art || !art->mainTexture) {
        overlay->mainTexture = nullptr;
        return;
    }
    CopyPicture(*art, *overlay);
    // The hand keeps the art in the nail's own units; the overlay sits under its holder.
    Transform* t = overlay->transform();
    const UITexture* nail = fingerNail.get();
    // Goes from nail units to world, then from world to the holder's units. With no turning or
    // scaling, a nail at (10, 0) and art at (2, 3) give world (12, 3); under a holder at (4, 0)
    // the overlay is placed at (8, 3).
    const Vector3 world = nail ? nail->transform()->TransformPoint(art->transform()->localPosition)
                               : art->transform()->localPosition;
    t->localPosition = t->parent() ? t->parent()->InverseTransformPoint(world) : world;
}

void IsolatedFingerPanel::BackToHand() {
    EndVisit(true);
}

// Takes a snapshot of canvas, art, pattern and decorations. The previous look is used only to
// share its canvas buffer, so that frames without painting do not copy the pixels again; null
// forces a fresh copy.
StudioLook IsolatedFingerPanel::CaptureLook(const StudioLook* previous) const {
    StudioLook look;
    if (const Daubix* painter = daubixPainting.get()) {
        look.canvasVersion = painter->CanvasVersion();
        look.canvasWidth = painter->TexWidth();
        look.canvasHeight = painter->TexHeight();
        // An equal version number settles it without touching the pixels. If the number moved, the
        // bytes are compared, and equal bytes still share the old buffer.
        const bool unchanged = previous && previous->canvas && previous->canvasVersion == look.canvasVersion;
        const bool sameBytes =
            previous && previous->canvas && !unchanged && *previous->canvas == painter->Pixels();
        look.canvas = unchanged || sameBytes
                          ? previous->canvas
                          : std::make_shared<const std::vector<uint8_t>>(painter->Pixels());
    }
    if (const UITexture* art = ArtOverlay()) {
        look.art = art->mainTexture;
        look.artPosition = art->transform()->localPosition;
        look.artWidth = art->width();
        look.artHeight = art->height();
    }
    if (const UITexture* p = Pattren.get()) look.pattern = p->mainTexture;
    if (Transform* container = WorkingContainer())
        for (Transform* t : container->children()) {
            GameObject* g = t->gameObject();
            // Hidden and destroyed decorations are not part of a look, so RestoreLook will not
            // bring them back from it.
            if (g->IsDestroyed() || !g->activeSelf()) continue;
            DecorationLook d;
            // Keeping the object itself lets undo reuse it while it still exists; the tag and the
            // fields below are enough to rebuild it if it does not.
            d.object = g;
            d.tag = g->tag;
            d.position = t->localPosition;
            d.angles = t->localEulerAngles;
            if (const auto* w = g->GetComponent<UITexture>()) {
                d.picture = w->mainTexture;
                d.width = w->width();
                d.height = w->height();
                d.depth = w->depth;
            }
            look.decorations.push_back(std::move(d));
        }
    return look;
}

void IsolatedFingerPanel::LateUpdate() {
    // The first look of a visit is the nail as the hand handed it over.
    if (!lookTaken_) {
        look_ = CaptureLook(nullptr);
        lookTaken_ = true;
        return;
    }
    // Changes made while a finger is down are not compared yet, so a whole stroke or drag becomes
    // a single undo step once it is lifted.
    if (AnyFingerDown()) return;
    StudioLook now = CaptureLook(&look_);
    if (now.SameAs(look_)) {
        // The version can move while the picture stays the same. Storing the new number lets the
        // next frame take the quick path instead of comparing every byte again.
        look_.canvasVersion = now.canvasVersion;
        return;
    }
    // The look being left goes into the history and the new one becomes current. After looks A, B
    // and C the history holds A and B with C in look_; one undo returns to B and leaves A for the
    // next.
    history_.Push(std::move(look_));
    look_ = std::move(now);
}

// Rebuilds a decoration from its template, chosen by tag. Position, angles, picture, size and
// depth are not set here; RestoreLook applies them to reused and remade objects alike.
GameObject* IsolatedFingerPanel::RemakeDecoration(const DecorationLook& d, Transform* container) {
    const GameObject* original = (d.tag == "gem" ? gem : gem1).get();
    if (!original) {
        Log::Error("IsolatedFingerPanel: no template to bring back a decoration tagged '" + d.tag + "'");
        return nullptr;
    }
    GameObject* made = Scene::Current().Instantiate(original, container);
    made->layer = container->gameObject()->layer;
    if (auto* w = made->GetComponent<UITexture>()) w->MakePixelPerfect();
    made->SetActive(true);
    if (auto* box = made->GetComponent<BoxCollider>()) box->SetEnabled(true);
    return made;
}

void IsolatedFingerPanel::RestoreLook(const StudioLook& look) {
    // The canvas is put back only if its bytes differ, so undoing a moved decoration does not
    // rewrite the painting. A look taken without a painter has no canvas and leaves the painting
    // alone.
    if (Daubix* painter = daubixPainting.get(); painter && look.canvas && *look.canvas != painter->Pixels())
        painter->RestoreCanvas(*look.canvas, look.canvasWidth, look.canvasHeight);
    if (UITexture* art = ArtOverlay()) {
        art->mainTexture = look.art;
        art->transform()->localPosition = look.artPosition;
        if (look.art) art->SetDimensions(look.artWidth, look.artHeight);
    }
    if (UITexture* p = Pattren.get()) p->mainTexture = look.pattern;

    Transform* container = WorkingContainer();
    if (!container) return;
    std::vector<GameObject*> kept;
    for (const DecorationLook& d : look.decorations) {
        GameObject* g = d.object.get();
        // An object that was deleted, or that now sits in another container, is remade here. If B
        // was deleted after A and B were placed, undo keeps the A object and clones a new B.
        if (!g || g->transform()->parent() != container) g = RemakeDecoration(d, container);
        if (!g) continue;
        g->SetActive(true);
        Transform* t = g->transform();
        t->localPosition = d.position;
        t->localEulerAngles = d.angles;
        t->localScale = Vector3::one();
        t->SetAsLastSibling();  // the look's order: the newest last
        if (auto* w = g->GetComponent<UITexture>()) {
            w->mainTexture = d.picture;
            w->SetDimensions(d.width, d.height);
            w->depth = d.depth;
        }
        kept.push_back(g);
    }
    // Whatever the look does not list was added later or was hidden, and is removed. The objects
    // are collected first because destroying them inside the loop would change the child list
    // being walked.
    std::vector<GameObject*> extra;
    for (Transform* t : container->children())
        if (std::find(kept.begin(), kept.end(), t->gameObject()) == kept.end())
            extra.push_back(t->gameObject());
    for (GameObject* g : extra) Scene::Current().DestroyImmediate(g);

    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The old selection may just have been destroyed, so it is replaced in both cases: by nothing
    // when the nail is bare, otherwise by the newest decoration of the look.
    if (kept.empty()) {
        gm->currentlyClickedGem = nullptr;
        return;
    }
    gm->currentlyClickedGem = kept.back();
    ShowPreviewOf(kept.back());
}

// With an empty history the tap does nothing, so undo cannot go back beyond the first look of the
// visit.
void IsolatedFingerPanel::OnUndoClicked() {
    std::optional<StudioLook> before = history_.Pop();
    if (!before) return;
    RestoreLook(*before);
    // What is on the nail now is the look the next step goes back from.
    look_ = CaptureLook(&*before);
}

}  // namespace zd
