#pragma once
// The whole-hand screen: the washed hand with its five nails, dressed from five tabs (nail shapes,
// skin shades, rings, backgrounds, nail designs). A tapped nail opens the studio (a child view)
// bound to that nail; "PlaceDecoratedNails" from the studio copies the finished nail back onto one
// nail or all five. Each nail keeps its own copy of its painted picture.
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/core/base_panel.h"

namespace zd {

class Daubix;
class ParticleSystem;
class UITexture;
class UIWrapContent;

class HandDecorationPanel : public BasePanel {
    ZD_COMPONENT("HandDecorationPanel")
  public:
    static constexpr int kNails = 5;
    static constexpr int kRingFingers = 4;

    std::vector<Ref<GameObject>> SubScrollViews;
    Ref<GameObject> subItemsGrid;
    Ref<GameObject> visualCue1;
    std::vector<Ref<UITexture>> screenTextures;
    std::vector<Ref<UITexture>> nailContainer;
    std::vector<Ref<UITexture>> NailTexture;
    std::vector<Ref<UITexture>> PattrenTexture;
    std::vector<Ref<GameObject>> gemParent;
    /// The art layer of each nail (half-nail tips, butterflies, fruits made in the studio), in the
    /// nail's own units.
    std::vector<Ref<UITexture>> nailArt;
    std::vector<Ref<UITexture>> fingerContainer;
    Ref<GameObject> guid;
    Ref<GameObject> nailsGuid;
    Ref<GameObject> isolatedFingerScene;
    Ref<GameObject> CompletePanelThings;
    Ref<Daubix> nailPainter;
    std::vector<Ref<GameObject>> itemsToTurnOff;
    Ref<GameObject> photoPanel;
    Ref<GameObject> nextBtn;
    std::vector<Ref<ParticleSystem>> NailParticle;
    Ref<ParticleSystem> HandParticle;
    Ref<ParticleSystem> BackgroundParticle;
    int i = 0;
    int fingerNumber = 0;
    std::string tempitemName;

    // ---- dressing (hand_decoration_panel.cpp) ----

    void TableItemListner(const std::string& name);
    void OnItemClicked(const std::string& itemName);
    /// Puts the waiting ring on finger `fingerName` ("0" to "3").
    void FingerListner(const std::string& fingerName);
    /// Opens the studio for nail `nailObject` ("0" to "4"), whose painted polish is `nailTex`.
    void NailListner(const std::string& nailObject, UITexture* nailTex);
    /// The form the nails' hit areas call: the painted polish is that nail's NailTexture entry.
    void OpenNail(const std::string& nailObject);
    void SetNailNumber(const std::string& nailNumber);
    void ResetHand();
    /// The back key: in the studio, back to the hand keeping the nail; on the photo step, back to
    /// the dressed hand; on a dressed hand, the reset popup asks before the hand is left.
    void BackBtnPressed() override;
    /// From the photo step back to the dressed hand, each control as it was.
    void ClosePhoto();
    /// The camera took the picture: leaving now loses nothing.
    void OnPhotoTaken();
    /// Called by the reset popup's yes: carries out the leave it was asked for (true), or false
    /// when it was asked to reset the hand.
    bool ConfirmLeave();
    /// The hand holds work she made before (a round gone on with): leaving it asks first, as it
    /// does for a hand dressed since the screen opened.
    void MarkDressed() { dressed_ = true; }
    /// The reset popup's no (or its back key): nothing is left.
    void CancelLeave();
    void RemoveRings();
    void RemoveBackground();
    void OnClickHomeButton();
    /// To the character grid (asking first on a dressed hand): popped to when it is on the stack,
    /// else pushed over the main menu.
    void NavigateToSelection();
    void OnNextButtonClicked();
    void ShowMyParticles();
    void EnableGridWrap(UIWrapContent* gridWrap);
    /// The broadcast after an unlock; the lists here are scene content, so nothing to do.
    void InitializeItems() {}

    // ---- the finished nail (hand_decoration_nails.cpp) ----

    /// Copies the studio's nail onto the opened nail (true) or onto all five (false).
    void PlaceDecoratedNails(bool paintOne);

    static void Describe(TypeBuilder<HandDecorationPanel>& t);

  protected:
    void Start() override;

  private:
    /// Where a confirmed leave goes.
    enum class Leave { None, Back, Home, Selection };
    /// Leaves at once when nothing would be lost, else asks first with the reset popup.
    void LeaveOrAsk(Leave leave);
    void DoLeave(Leave leave);
    bool photoShown() const;
    void GoToSelection();

    UITexture* Nail(const std::vector<Ref<UITexture>>& list, int k, const char* field) const;
    void SetNailShape(int k, const TexturePtr& shape);
    UITexture* DesignOverlay(int k) const;
    void PlayNailParticles();

    bool dressed_ = false;     // the child changed something on this hand
    bool photoSaved_ = false;  // and the camera has kept it since
    Leave pendingLeave_ = Leave::None;
    std::vector<bool> turnedOff_;  // what the photo step hid, to show it again on the way back
};

}  // namespace zd
