#pragma once
// The character grid: shows the unlocked girls, keeps a locked girl out of the grid, slides the grid
// in, and celebrates an unlock from the surprise box with a star burst.
#include <vector>

#include "engine/texture.h"
#include "game/core/base_panel.h"

namespace zd {

class TweenPosition;
class UICenterOnChild;

class SelectionScreenPanel : public BasePanel {
    ZD_COMPONENT("SelectionScreenPanel")
  public:
    /// Where the holder starts while the fourth girl is locked, and once she has joined the grid.
    static constexpr float kThreeGirlsStartX = -1205;
    static constexpr float kFourGirlsStartX = -1804;

    /// One per character in catalog order, named "1" to "4"; the first child is the lock overlay.
    std::vector<Ref<Transform>> charactersInGrid;
    std::vector<TexturePtr> characterTextures;
    /// Moves the grid's holder, which also carries the grid layout.
    Ref<TweenPosition> charGridTween;
    Ref<GameObject> starBurst;

    /// Lays the grid out from the catalog's locks (also the "InitializeItems" broadcast).
    void InitializeItems();
    /// `character` is the tapped entry; its name is the character's number.
    void CharacterClicked(GameObject* character);
    void SetCenterOnChild(UICenterOnChild* centring);

    static void Describe(TypeBuilder<SelectionScreenPanel>& t);

  protected:
    void Start() override { InitializeItems(); }

  private:
    void Slide(float fromX, float toX);
};

}  // namespace zd
