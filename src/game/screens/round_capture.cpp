#include "game/screens/round_capture.h"

#include <set>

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

constexpr int kCaptureOverlayChild = 4;

template <class T>
T* At(const std::vector<Ref<T>>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<size_t>(k)].get() : nullptr;
}

UITexture* DesignOverlay(const UITexture* shape) {
    Transform* child = shape ? shape->transform()->GetChild(kCaptureOverlayChild) : nullptr;
    return child ? child->gameObject()->GetComponent<UITexture>() : nullptr;
}

PictureState PictureOfWidget(const UITexture* w, const PixelCopies& copies) {
    return w ? PictureOf(w->mainTexture, copies) : PictureState{};
}

void SetPicture(UITexture* w, const PictureState& p) {
    if (w) w->mainTexture = TextureOf(p);
}

Transform* FirstChild(const GameObject* o) {
    return o && o->transform()->childCount() > 0 ? o->transform()->GetChild(0) : nullptr;
}

void CaptureDecorations(const Transform* container, const PixelCopies& copies,
                        std::vector<DecorationState>& out) {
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
        if (const auto* w = o->GetComponent<UITexture>()) {
            d.picture = PictureOf(w->mainTexture, copies);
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
    const std::vector<Transform*> old(container->children().begin(), container->children().end());
    for (Transform* t : old) Scene::Current().DestroyImmediate(t->gameObject());
    for (const DecorationState& d : saved) {
        const GameObject* gem = studio ? studio->gem.get() : nullptr;
        const GameObject* gem1 = studio ? studio->gem1.get() : nullptr;
        const GameObject* original = gem && d.tag == gem->tag ? gem : gem1;
        if (!original) {
            Log::Error("Resume: the studio's decoration templates are not set");
            return;
        }
        GameObject* made = Scene::Current().Instantiate(original, container);
        made->name = d.name;
        made->tag = d.tag;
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

template <class Fn>
void ForEachPicture(RoundSnapshot& r, Fn fn) {
    fn(r.background);
    fn(r.skin);
    for (PictureState& p : r.rings) fn(p);
    for (NailState& n : r.nails) {
        fn(n.shape);
        fn(n.design);
        fn(n.polish);
        fn(n.pattern);
        fn(n.art);
        for (DecorationState& d : n.decorations) fn(d.picture);
    }
}

}  // namespace

std::shared_ptr<const std::vector<uint8_t>> PixelCopies::Cached(const Texture& t) const {
    auto it = byTexture_.find(t.uid());
    return it != byTexture_.end() && it->second.version == t.version() ? it->second.pixels : nullptr;
}

void PixelCopies::KeepOnlyThoseOf(RoundSnapshot& round) {
    std::set<const std::vector<uint8_t>*> used;
    ForEachPicture(round, [&used](PictureState& p) { used.insert(p.pixels.get()); });
    std::erase_if(byTexture_, [&used](const auto& e) { return !used.count(e.second.pixels.get()); });
}

size_t CopyPendingPixels(RoundSnapshot& round, PixelCopies& copies, size_t budgetBytes) {
    size_t copied = 0, left = 0;
    ForEachPicture(round, [&](PictureState& p) {
        if (!p.copyFrom) return;
        if (copied > 0 && copied >= budgetBytes) {
            ++left;
            return;
        }
        // The texture as it is now: a stroke since the snapshot was taken is kept too.
        p.width = p.copyFrom->width();
        p.height = p.copyFrom->height();
        p.format = p.copyFrom->format();
        p.pixels = copies.Of(*p.copyFrom);
        copied += p.pixels->size() + 1;
        p.copyFrom.reset();
    });
    return left;
}

std::shared_ptr<const std::vector<uint8_t>> PixelCopies::Of(const Texture& t) {
    auto it = byTexture_.find(t.uid());
    if (it != byTexture_.end() && it->second.version == t.version()) return it->second.pixels;
    auto pixels = std::make_shared<const std::vector<uint8_t>>(t.data(), t.data() + t.byteSize());
    byTexture_[t.uid()] = {t.version(), pixels};
    return pixels;
}

PictureState PictureOf(const TexturePtr& t, const PixelCopies& copies) {
    PictureState p;
    if (!t) return p;
    p.name = t->name;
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
    p.pixels = copies.Cached(*t);
    if (!p.pixels) p.copyFrom = t;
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
            if (p.pixels) t->LoadRawTextureData(p.pixels->data(), p.pixels->size());
            t->Apply();
            return t;
        }
        case PictureState::Kind::None:
            break;
    }
    return nullptr;
}

void CaptureHand(const HandDecorationPanel& hand, const PixelCopies& copies, RoundSnapshot& out) {
    out.handReached = true;
    out.background = PictureOfWidget(At(hand.screenTextures, 0), copies);
    out.skin = PictureOfWidget(At(hand.screenTextures, 1), copies);
    for (int k = 0; k < RoundSnapshot::kRings; ++k)
        out.rings[static_cast<size_t>(k)] = PictureOfWidget(At(hand.fingerContainer, k), copies);
    for (int k = 0; k < RoundSnapshot::kNails; ++k) {
        NailState& n = out.nails[static_cast<size_t>(k)];
        const UITexture* shape = At(hand.nailContainer, k);
        n.shape = PictureOfWidget(shape, copies);
        n.shapeShown = shape && shape->enabled();
        n.design = PictureOfWidget(DesignOverlay(shape), copies);
        n.polish = PictureOfWidget(At(hand.NailTexture, k), copies);
        n.pattern = PictureOfWidget(At(hand.PattrenTexture, k), copies);
        if (const UITexture* art = At(hand.nailArt, k)) {
            n.art = PictureOf(art->mainTexture, copies);
            n.artPosition = art->transform()->localPosition;
            n.artWidth = art->width();
            n.artHeight = art->height();
        }
        CaptureDecorations(FirstChild(At(hand.gemParent, k)), copies, n.decorations);
    }
    out.nailGuide = ActiveSelf(hand.nailsGuid);
    out.ringGuide = ActiveSelf(hand.guid);
    out.tabCue = ActiveSelf(hand.visualCue1);

    const GameObject* studioObject = hand.isolatedFingerScene.get();
    const GameManager* gm = GameManager::Instance();
    if (!studioObject || !studioObject->activeSelf() || !gm) return;
    const int p = gm->previousTappedNail;
    if (p < 0 || p >= RoundSnapshot::kNails) return;
    const auto* studio = studioObject->GetComponent<IsolatedFingerPanel>();
    if (!studio) return;
    NailState& n = out.nails[static_cast<size_t>(p)];
    n.polish = PictureOfWidget(studio->nailPanelTexture.get(), copies);
    if (const UITexture* pattern = studio->Pattren.get(); pattern && pattern->mainTexture)
        n.pattern = PictureOf(pattern->mainTexture, copies);
    if (const UITexture* art = studio->ArtOverlay()) {
        n.art = PictureOf(art->mainTexture, copies);
        n.artPosition = studio->ArtPositionOnNail();
        n.artWidth = art->width();
        n.artHeight = art->height();
    }
    CaptureDecorations(FirstChild(studio->gemContainerParent.get()), copies, n.decorations);
}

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
    const GameObject* studioObject = hand.isolatedFingerScene.get();
    const auto* studio = studioObject ? studioObject->GetComponent<IsolatedFingerPanel>() : nullptr;
    for (int k = 0; k < RoundSnapshot::kNails; ++k) {
        const NailState& n = r.nails[static_cast<size_t>(k)];
        if (UITexture* shape = At(hand.nailContainer, k)) {
            shape->mainTexture = TextureOf(n.shape);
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
            if (art->mainTexture) art->SetDimensions(n.artWidth, n.artHeight);
            art->transform()->localPosition = n.artPosition;
        }
        RestoreDecorations(n.decorations, FirstChild(At(hand.gemParent, k)), studio);
    }
    SetActive(hand.nailsGuid, r.nailGuide);
    SetActive(hand.guid, r.ringGuide);
    SetActive(hand.visualCue1, r.tabCue);
}

}  // namespace zd
