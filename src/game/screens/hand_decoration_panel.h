#pragma once
// The whole-hand screen: the washed hand with its five nails, dressed from five tabs (nail shapes,
// skin shades, rings, backgrounds, nail designs). A tapped nail opens the studio (a child view)
// bound to that nail; "PlaceDecoratedNails" from the studio copies the finished nail back onto one
// nail or all five. Each nail keeps its own copy of its painted picture.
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
    void RemoveRings();
    void RemoveBackground();
    void OnClickHomeButton();
    /// To the character grid: popped to when it is on the stack, else pushed over the main menu.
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
    UITexture* Nail(const std::vector<Ref<UITexture>>& list, int k, const char* field) const;
    void SetNailShape(int k, const TexturePtr& shape);
    UITexture* DesignOverlay(int k) const;
    void PlayNailParticles();
};

}  // namespace zd
