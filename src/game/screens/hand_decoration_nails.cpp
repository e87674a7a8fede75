// Placing the studio's finished nail back on the hand: the painted picture is copied (each nail
// keeps its own, so painting another nail later never changes it), the pattern is shared, and the
// decorations move (one nail) or are copied (all five, each copy named "GemContainer").
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/set_active.h"
#include "platform/log.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

// Makes a separate picture with the same size, format, sampling settings and bytes. A null source
// gives null, so a studio nail without paint leaves the hand's nail without a picture.
TexturePtr CopyOf(const TexturePtr& source) {
    if (!source) return nullptr;
    auto copy = std::make_shared<Texture>(source->width(), source->height(), source->format());
    copy->name = source->name;
    copy->filterMode = source->filterMode;
    copy->wrapMode = source->wrapMode;
    // The raw bytes fit because the copy was made with the source's own width, height and format;
    // a change to one of these needs a conversion here.
    copy->LoadRawTextureData(source->data(), source->byteSize());
    copy->Apply();
    return copy;
}

// Replaced pictures are released at once: dropping the widget's reference frees a copy nothing else
// holds, and unloading lets go of cached pictures no widget shows any more.
void ReleaseUnused() {
    Resources::UnloadUnusedAssets();
}

// Turns off the box colliders on the container's direct children, so placed decorations no longer
// take part in hit tests on the hand. Deeper descendants are not visited.
void DisableColliders(const Transform* container) {
    for (Transform* decoration : container->children())
        if (auto* box = decoration->gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
}

// Sets the container exactly on its new parent, whatever offset or scale it had before. Its
// children's local positions are untouched, so the arrangement of the decorations is kept.
void ResetLocal(Transform* t) {
    t->localScale = Vector3::one();
    t->localPosition = {};
    t->localEulerAngles = {};
}

}  // namespace

// Brings the hand view back first, so the player returns to it even when there is no GameManager
// to read the nail from. The finished work is then read from the widgets GameManager refers to,
// and emptied there once it is placed.
void HandDecorationPanel::PlaceDecoratedNails(bool paintOne) {
    SetActive(isolatedFingerScene, false);
    SetActive(CompletePanelThings, true);
    dressed_ = true;
    photoSaved_ = false;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The art overlay made in the studio goes onto the hand as well, where it lay on the nail.
    const GameObject* studioObject = isolatedFingerScene.get();
    const IsolatedFingerPanel* studio =
        studioObject ? studioObject->GetComponent<IsolatedFingerPanel>() : nullptr;
    const UITexture* art = studio ? studio->ArtOverlay() : nullptr;
    const Vector3 artAt = studio ? studio->ArtPositionOnNail() : Vector3{};
    // Shows the studio's art on nail j, sharing the picture. Art without a picture clears what the
    // nail had but leaves the widget's size alone; with no studio panel nothing changes.
    auto placeArt = [&](int j) {
        if (!art || j < 0 || j >= static_cast<int>(nailArt.size())) return;
        UITexture* onHand = nailArt[static_cast<size_t>(j)].get();
        if (!onHand) return;
        onHand->mainTexture = art->mainTexture;
        if (art->mainTexture) onHand->SetDimensions(art->width(), art->height());
        onHand->transform()->localPosition = artAt;
    };
    UITexture* decoratedNail = gm->decoratedNail.get();
    UITexture* decoratedPattren = gm->decoratedPattren.get();
    const TexturePtr painted = decoratedNail ? decoratedNail->mainTexture : nullptr;
    TexturePtr shape = Resources::LoadTexture("shapeBig/" + std::to_string(gm->nailShapeNumber));
    Transform* gems = gm->decoratedGems.get();

    if (paintOne) {
        // SetNailNumber stored this when the nail was opened: a tap on "2" makes entry 2 of each
        // list the target here.
        const int p = gm->previousTappedNail;
        if (UITexture* nail = Nail(NailTexture, p, "NailTexture")) {
            // The old picture is let go before the copy is allocated, so both need not be in
            // memory together.
            nail->mainTexture = nullptr;
            nail->mainTexture = CopyOf(painted);
        }
        // The shape belongs to the whole hand, so all five nails are clipped to it even when one
        // is painted.
        for (int j = 0; j < kNails; ++j) SetNailShape(j, shape);
        placeArt(p);
        if (decoratedNail) decoratedNail->mainTexture = nullptr;
        ReleaseUnused();
        if (decoratedPattren && decoratedPattren->mainTexture) {
            if (UITexture* pattern = Nail(PattrenTexture, p, "PattrenTexture")) {
                pattern->mainTexture = nullptr;
                pattern->mainTexture = decoratedPattren->mainTexture;
            }
            decoratedPattren->mainTexture = nullptr;
            ReleaseUnused();
        }
        if (gems) {
            GameObject* holder = p >= 0 && p < static_cast<int>(gemParent.size())
                                     ? gemParent[static_cast<size_t>(p)].get()
                                     : nullptr;
            // By now paint, art and pattern are on the nail; a missing holder stops just the move
            // of the decorations.
            if (!holder) {
                Log::Error("HandDecorationPanel: gemParent entry " + std::to_string(p) + " is missing");
                return;
            }
            DisableColliders(gems);
            gems->SetParent(holder->transform());
            ResetLocal(gems);
        }
        return;
    }

    for (int j = 0; j < kNails; ++j) {
        if (UITexture* nail = Nail(NailTexture, j, "NailTexture")) {
            nail->mainTexture = nullptr;
            nail->mainTexture = CopyOf(painted);
        }
        SetNailShape(j, shape);
        placeArt(j);
        if (decoratedPattren && decoratedPattren->mainTexture)
            if (UITexture* pattern = Nail(PattrenTexture, j, "PattrenTexture")) {
                pattern->mainTexture = nullptr;
                pattern->mainTexture = decoratedPattren->mainTexture;
            }
        if (gems) {
            GameObject* holder =
                j < static_cast<int>(gemParent.size()) ? gemParent[static_cast<size_t>(j)].get() : nullptr;
            if (!holder) {
                Log::Error("HandDecorationPanel: gemParent entry " + std::to_string(j) + " is missing");
                continue;
            }
            // Decorations from an earlier round go first, or the new copy would be stacked on
            // them.
            for (Transform* old : holder->transform()->children())
                Scene::Current().Destroy(old->gameObject());
            // Done on the source before it is instantiated, so each copy starts with its colliders
            // off.
            DisableColliders(gems);
            GameObject* copy = Scene::Current().Instantiate(gems->gameObject(), holder->transform());
            copy->name = "GemContainer";
            ResetLocal(copy->transform());
        }
    }
    // The original goes after the loop because each nail's copy is made from it. The same holds
    // for the pattern picture, which the loop reads again for each nail.
    if (gems) Scene::Current().DestroyImmediate(gems->gameObject());
    if (decoratedNail) decoratedNail->mainTexture = nullptr;
    if (decoratedPattren) decoratedPattren->mainTexture = nullptr;
    ReleaseUnused();
}

}  // namespace zd
