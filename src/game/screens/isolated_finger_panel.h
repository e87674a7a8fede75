#pragma once
// The close-up studio of one finger: a child view of the whole-hand screen, shown by activating its
// object. Its seven tabs choose what an item tap does (polish colour, fine-brush colour, gem,
// diamond, half-nail art, butterfly, fruit); the painter does the painting and is switched on only
// while a colour is being painted. Decorations of the opened nail live in the container that is the
// first child of `gemContainerParent`; the two apply buttons hand the nail back to the whole-hand
// screen with the message "PlaceDecoratedNails".
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/core/base_panel.h"
#include "game/screens/studio_history.h"

namespace zd {

class Daubix;
class ParticleSystem;
class UITexture;
class UIWrapContent;

class IsolatedFingerPanel : public BasePanel {
    ZD_COMPONENT("IsolatedFingerPanel")
  public:
    Ref<GameObject> visualCue;
    Ref<GameObject> colorShadesGrid;
    /// How many entries of the polish table each base colour has, in order: base n's shades are
    /// entries n * shadesPerColor onward.
    int shadesPerColor = 4;
    Ref<GameObject> fingerTxt;
    std::vector<Ref<GameObject>> SubScrollViews;
    std::vector<Ref<GameObject>> SubScrollViewsScroll;
    std::vector<Ref<UITexture>> screenTextures;
    int i = 0;
    Ref<GameObject> gem;
    Ref<GameObject> gem1;
    Ref<GameObject> gemCreated;
    Ref<UITexture> preview;
    Ref<UITexture> preview1;
    Ref<GameObject> panningObject;
    Ref<UITexture> nailPanelTexture;
    Ref<UITexture> Pattren;
    Ref<GameObject> daubix;
    Ref<GameObject> gemContainerParent;
    Ref<GameObject> NextButton;
    Ref<GameObject> currentPanel;
    Ref<GameObject> handDecorationPanel;
    Ref<UITexture> fingerNail;
    Ref<Daubix> daubixPainting;
    Ref<ParticleSystem> NailParticle;
    /// The nail design chosen on the whole hand, drawn under the paint as it is on the hand.
    Ref<UITexture> nailDesign;

    // ---- painting and tabs (isolated_finger_panel.cpp) ----

    void EnableDaubixScript();
    void DisableDaubix();
    /// Switches to tab `name` ("0" to "6"); a name that is not a number is an error line.
    void TableItemListner(const std::string& name);
    /// Applies item `itemName` for the current tab.
    void OnItemClicked(const std::string& itemName);
    /// Opens the shade grid for base colour `index` of the colour catalog when it is unlocked there
    /// or its timed reward runs: the grid's items become entries index * shadesPerColor onward of
    /// the polish table. A base colour without its shades in the table shows no grid (an error line).
    void BaseColorItemClicked(const std::string& index);
    /// A shade was chosen: painting on, drag layer off, colour = the shade object's name.
    void ColorShadesItemClicked(GameObject* colorItem);
    void OnResetFingerClicked();
    /// Wipes the paint, the pattern and every decoration of the nail; the art overlay stays.
    void ResetFinger();
    void ApplyPattren();
    void RemoveNailPattern();
    void EnableGridWrap(UIWrapContent* gridWrap);
    /// One step back in this visit's history: the last stroke, fill, decoration change, art
    /// overlay or finger reset is taken back. Nothing when there is nothing left to take back.
    void OnUndoClicked();
    /// How many steps undo can still take back in this visit.
    size_t UndoSteps() const { return history_.size(); }

    // ---- the nail's looks from the hand (isolated_finger_looks.cpp) ----

    /// The opened nail's design from the hand (its design overlay; null or empty: none).
    void ShowNailDesign(UITexture* design);
    /// The opened nail's art from the hand (its art widget, in the nail's own units; null or
    /// empty: none), so a tip made earlier is there to see and to change.
    void ShowNailArt(UITexture* art);
    /// The studio's art overlay (half-nail art, butterflies, fruits), for the hand to copy.
    UITexture* ArtOverlay() const;
    /// Where the art overlay lies in the nail's own units (the nail picture's frame).
    Vector3 ArtPositionOnNail() const;
    /// Back to the whole hand keeping this visit's work, as applying to this nail does.
    void BackToHand();

    // ---- decorations (isolated_finger_decorations.cpp) ----

    /// Adds a diamond named `clickedGem`.
    void OngemClicked(const std::string& clickedGem);
    /// Selects a tapped decoration and brings it to the front.
    void OngemCloneClicked(GameObject* clickedGem);
    /// Deletes the selected decoration at once and selects the newest one left.
    void OnDeleteclicked();
    /// Takes the opened nail's decoration container into the studio.
    void ChangeGemContainerParent(Transform* gemContainer);
    /// Ends the visit: the nail goes onto all five nails.
    void ApplyDecoration();
    /// Ends the visit: the nail goes onto the opened nail only.
    void ApplyOnOne();

    static void Describe(TypeBuilder<IsolatedFingerPanel>& t);
    /// Whether the padlock of the list item `name` under `list` has its reward running (the adverts
    /// live on the floor above and hook in here when the game's types are registered; without them a
    /// locked colour stays locked).
    static void SetRewardRunning(std::function<bool(GameObject* list, const std::string& name)> runs);

  protected:
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

  private:
    enum class DecorationKind { Gem, Diamond };
    void Opening();
    void ShowOnly(const std::vector<Ref<GameObject>>& lists, int shown);
    void ApplyArt(const std::string& itemName, Vector3 position, const std::string& path);
    /// Adds a decoration of `kind` named `itemName`; returns it (null when there is no container).
    /// A diamond from its tab's list also logs "diomond".
    GameObject* AddDecoration(DecorationKind kind, const std::string& itemName, bool fromTab);
    /// The container being edited: the first child of gemContainerParent, or null.
    Transform* WorkingContainer() const;
    /// Shows the preview of a decoration by its tag ("gem": gems, anything else: diamonds).
    void ShowPreviewOf(GameObject* decoration);
    void EndVisit(bool paintOne);

    // history (isolated_finger_looks.cpp)
    StudioLook CaptureLook(const StudioLook* previous) const;
    void RestoreLook(const StudioLook& look);
    GameObject* RemakeDecoration(const DecorationLook& d, Transform* container);

    StudioHistory history_;
    StudioLook look_;  // the nail as the last finished action left it
    bool lookTaken_ = false;
};

}  // namespace zd
