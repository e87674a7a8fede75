/*
 * Turns a whole-hand screen into a RoundSnapshot and back. CaptureHand goes through the screen's
 * widget lists nail by nail and describes each texture with PictureOf; with the studio open, it
 * then reads that one nail again from the studio's widgets. RestoreHand goes through the same
 * lists and makes the textures again with TextureOf, so an index must mean the same nail in both
 * directions. Widgets that are not there are tolerated on both sides, because the small helpers
 * answer with null or an empty picture.
 */
#include "game/screens/round_capture.h"

#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/paint/daubix.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/set_active.h"
#include "platform/log.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

// Counted from 0, so this is the shape's fifth child. Putting another child in front of it makes
// DesignOverlay read and write the wrong object.
constexpr int kDesignOverlayChild = 4;

template <class T>
T* At(const std::vector<Ref<T>>& list, int k) {
    // The sign is checked before the cast to size_t, where -1 would become a huge index. With 10
    // entries, k = 9 is the last one looked up and k = 10 gives null, as does an entry whose
    // reference is empty.
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
}

UITexture* DesignOverlay(const UITexture* shape) {
    Transform* child = shape ? shape->transform()->GetChild(kDesignOverlayChild) : nullptr;
    return child ? child->gameObject()->GetComponent<UITexture>() : nullptr;
}

PictureState PictureOfWidget(const UITexture* w) {
    return w ? PictureOf(w->mainTexture) : PictureState{};
}

void SetPicture(UITexture* w, const PictureState& p) {
    if (w) w->mainTexture = TextureOf(p);
}

Transform* FirstChild(const GameObject* o) {
    return o && o->transform()->childCount() > 0 ? o->transform()->GetChild(0) : nullptr;
}

void CaptureDecorations(const Transform* container, std::vector<DecorationState>& out) {
    // Emptied before the null check, so a nail without a container ends up with no decorations,
    // and the studio's second reading of a nail replaces the first instead of adding to it.
    out.clear();
    if (!container) return;
    for (Transform* t : container->children()) {
        const GameObject* o = t->gameObject();
        DecorationState d;
        d.name = o->name;
        d.tag = o->tag;
        d.position = t->localPosition;
        d.rotation = t->localEulerAngles;
        d.scale = t->localScale;
        d.active = o->activeSelf();
        // A child without a UITexture is still recorded, with its picture, depth and size left at
        // their defaults.
        if (const auto* w = o->GetComponent<UITexture>()) {
            d.picture = PictureOf(w->mainTexture);
            d.depth = w->depth;
            d.width = w->width();
            d.height = w->height();
        }
        out.push_back(std::move(d));
    }
}

void RestoreDecorations(const std::vector<DecorationState>& saved, Transform* container,
                        const IsolatedFingerPanel* studio) {
    if (!container) {
        if (!saved.empty()) Log::Error("Resume: a nail has decorations but no container to hold them");
        return;
    }
    // Copied to a list of its own first, because destroying a child changes the container's
    // children while the loop would still be walking them.
    const std::vector<Transform*> old(container->children().begin(), container->children().end());
    for (Transform* t : old) Scene::Current().DestroyImmediate(t->gameObject());
    for (const DecorationState& d : saved) {
        const GameObject* gem = studio ? studio->gem.get() : nullptr;
        const GameObject* gem1 = studio ? studio->gem1.get() : nullptr;
        // The tag alone picks the template: a saved tag equal to gem's clones gem, while a
        // different tag, or an unset gem, falls to gem1.
        const GameObject* original = gem && d.tag == gem->tag ? gem : gem1;
        if (!original) {
            // The old children are already gone here, so the container keeps just the decorations
            // made before this one.
            Log::Error("Resume: the studio's decoration templates are not set");
            return;
        }
        GameObject* made = Scene::Current().Instantiate(original, container);
        made->name = d.name;
        made->tag = d.tag;
        // CaptureDecorations records no layer, so the clone takes the one of the container it now
        // hangs in.
        made->layer = container->gameObject()->layer;
        Transform* t = made->transform();
        t->localPosition = d.position;
        t->localEulerAngles = d.rotation;
        t->localScale = d.scale;
        if (auto* w = made->GetComponent<UITexture>()) {
            w->mainTexture = TextureOf(d.picture);
            w->depth = d.depth;
            w->SetDimensions(d.width, d.height);
        }
        // On the hand the decorations are not pressable; the studio turns them on when it opens.
        if (auto* box = made->GetComponent<BoxCollider>()) box->SetEnabled(false);
        made->SetActive(d.active);
    }
}

bool ActiveSelf(const Ref<GameObject>& o) {
    const GameObject* g = o.get();
    return g && g->activeSelf();
}

}  // namespace

PictureState PictureOf(const TexturePtr& t) {
    PictureState p;
    if (!t) return p;
    p.name = t->name;
    // A texture with a resource path is saved as that path alone, without its pixels. Only a
    // texture with no path has its size, format, sampling settings and pixels kept.
    if (!t->resourcePath.empty()) {
        p.kind = PictureState::Kind::Resource;
        p.path = t->resourcePath;
        return p;
    }
    p.kind = PictureState::Kind::Pixels;
    p.width = t->width();
    p.height = t->height();
    p.format = t->format();
    p.filter = t->filterMode;
    p.wrap = t->wrapMode;
    p.pixels = t->SharedPixels();
    return p;
}

TexturePtr TextureOf(const PictureState& p) {
    switch (p.kind) {
        case PictureState::Kind::Resource: {
            TexturePtr t = Resources::LoadTexture(p.path);
            if (!t) Log::Error("Resume: the picture '" + p.path + "' is missing");
            return t;
        }
        case PictureState::Kind::Pixels: {
            auto t = std::make_shared<Texture>(p.width, p.height, p.format);
            t->name = p.name;
            t->filterMode = p.filter;
            t->wrapMode = p.wrap;
            // The raw bytes carry no layout, so the size and format given to the constructor must
            // be the saved ones. Without saved pixels the texture still comes back with its name
            // and settings.
            if (p.pixels) t->LoadRawTextureData(p.pixels->data(), p.pixels->size());
            t->Apply();
            return t;
        }
        case PictureState::Kind::None:
            break;
    }
    return nullptr;
}

void CaptureHand(const HandDecorationPanel& hand, RoundSnapshot& out) {
    out.handReached = true;
    out.background = PictureOfWidget(At(hand.screenTextures, 0));
    out.skin = PictureOfWidget(At(hand.screenTextures, 1));
    for (int k = 0; k < RoundSnapshot::kRings; ++k)
        out.rings[static_cast<size_t>(k)] = PictureOfWidget(At(hand.fingerContainer, k));
    for (int k = 0; k < RoundSnapshot::kNails; ++k) {
        NailState& n = out.nails[static_cast<size_t>(k)];
        const UITexture* shape = At(hand.nailContainer, k);
        n.shape = PictureOfWidget(shape);
        // Kept apart from the picture, since a disabled shape widget can still hold a texture.
        n.shapeShown = shape && shape->enabled();
        n.design = PictureOfWidget(DesignOverlay(shape));
        n.polish = PictureOfWidget(At(hand.NailTexture, k));
        n.pattern = PictureOfWidget(At(hand.PattrenTexture, k));
        if (const UITexture* art = At(hand.nailArt, k)) {
            n.art = PictureOf(art->mainTexture);
            n.artPosition = art->transform()->localPosition;
            n.artWidth = art->width();
            n.artHeight = art->height();
        }
        // The decorations hang under the first child of the gem parent, not under the parent
        // itself. RestoreHand looks them up the same way.
        CaptureDecorations(FirstChild(At(hand.gemParent, k)), n.decorations);
    }
    out.nailGuide = ActiveSelf(hand.nailsGuid);
    out.ringGuide = ActiveSelf(hand.guid);
    out.tabCue = ActiveSelf(hand.visualCue1);

    // From here on only the nail open in the studio is touched. Each early return, also for a
    // tapped index outside 0 to kNails - 1, leaves the hand's own reading of the nails as it
    // stands.
    const GameObject* studioObject = hand.isolatedFingerScene.get();
    const GameManager* gm = GameManager::Instance();
    if (!studioObject || !studioObject->activeSelf() || !gm) return;
    const int p = gm->previousTappedNail;
    if (p < 0 || p >= RoundSnapshot::kNails) return;
    const auto* studio = studioObject->GetComponent<IsolatedFingerPanel>();
    if (!studio) return;
    NailState& n = out.nails[static_cast<size_t>(p)];
    n.polish = PictureOfWidget(studio->nailPanelTexture.get());
    // The polish above is taken even when empty, but an empty studio pattern leaves the pattern
    // read from the hand.
    if (const UITexture* pattern = studio->Pattren.get(); pattern && pattern->mainTexture)
        n.pattern = PictureOf(pattern->mainTexture);
    if (const UITexture* art = studio->ArtOverlay()) {
        n.art = PictureOf(art->mainTexture);
        // Not the overlay's own localPosition, because RestoreHand writes this value straight to
        // the art widget on the hand.
        n.artPosition = studio->ArtPositionOnNail();
        n.artWidth = art->width();
        n.artHeight = art->height();
    }
    CaptureDecorations(FirstChild(studio->gemContainerParent.get()), n.decorations);
}

// Must run after the screen's own start, which sets the play state up afresh and would undo this;
// RoundKeeper waits a frame for it. The character is not set here, as GoOn does that before
// opening the screen.
void RestoreHand(const RoundSnapshot& r, HandDecorationPanel& hand) {
    if (GameManager* gm = GameManager::Instance()) {
        gm->nailShapeNumber = r.nailShapeNumber;
        gm->handimagename = r.handimagename;
        gm->currentlyClickedDepth = r.clickedDepth;
    }
    SetPicture(At(hand.screenTextures, 0), r.background);
    SetPicture(At(hand.screenTextures, 1), r.skin);
    for (int k = 0; k < RoundSnapshot::kRings; ++k)
        SetPicture(At(hand.fingerContainer, k), r.rings[static_cast<size_t>(k)]);
    // Needed only for its decoration templates. Without it, a nail with saved decorations logs an
    // error and gets none.
    const GameObject* studioObject = hand.isolatedFingerScene.get();
    const auto* studio = studioObject ? studioObject->GetComponent<IsolatedFingerPanel>() : nullptr;
    for (int k = 0; k < RoundSnapshot::kNails; ++k) {
        const NailState& n = r.nails[static_cast<size_t>(k)];
        if (UITexture* shape = At(hand.nailContainer, k)) {
            shape->mainTexture = TextureOf(n.shape);
            // The parent panel clips by the shape's own texture, so both change together, or the
            // nail would be cut to the old outline. An empty shape leaves the clip alone.
            if (shape->mainTexture)
                if (Transform* parent = shape->transform()->parent())
                    if (auto* clip = parent->gameObject()->GetComponent<UIPanel>())
                        clip->clipTexture = shape->mainTexture;
            shape->SetEnabled(n.shapeShown);
            SetPicture(DesignOverlay(shape), n.design);
        }
        SetPicture(At(hand.NailTexture, k), n.polish);
        SetPicture(At(hand.PattrenTexture, k), n.pattern);
        if (UITexture* art = At(hand.nailArt, k)) {
            art->mainTexture = TextureOf(n.art);
            // With no art saved, the widget keeps the size it has.
            if (art->mainTexture) art->SetDimensions(n.artWidth, n.artHeight);
            art->transform()->localPosition = n.artPosition;
        }
        RestoreDecorations(n.decorations, FirstChild(At(hand.gemParent, k)), studio);
    }
    // A guide that was hidden at the save is hidden again here, even if the screen's start has
    // shown it.
    SetActive(hand.nailsGuid, r.nailGuide);
    SetActive(hand.guid, r.ringGuide);
    SetActive(hand.visualCue1, r.tabCue);
}

}  // namespace zd
