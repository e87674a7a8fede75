#pragma once
// The shared play state: what crosses screens (chosen character, nail shape, skin picture, the
// finished nail handed from the studio to the whole-hand screen, the decoration being edited, the
// washing step, the sound-button and pause flags), the polish palettes, the painter, and every item
// catalog, built once when the component is created.
#include <string>
#include <vector>

#include "engine/singleton.h"
#include "engine/texture.h"
#include "game/catalog/catalog.h"

namespace zd {

class Daubix;
class UITexture;

class GameManager : public Singleton<GameManager> {
    ZD_COMPONENT("GameManager")
  public:
    std::string characterIndex;
    Ref<Daubix> daubix;
    bool isPaused = false;
    std::string handimagename;
    std::vector<Color> nailPolishColor;
    std::vector<Color> redPolishColor, pinkPolishColor, orangePolishColor, yellowPolishColor,
        greenPolishColor, brownPolishColor, bluePolishColor;
    int nailShapeNumber = 0;
    bool isSoundPaused = false;
    Ref<GameObject> currentlyClickedGem;
    int washingTableSequence = 0;
    int previousTappedNail = 0;
    Ref<UITexture> decoratedNail;
    Ref<UITexture> decoratedPattren;
    TexturePtr unDecoratedPattren;
    Ref<Transform> decoratedGems;
    bool onUnlockCharacterClicked = false;
    int currentlyClickedDepth = 0;
    Catalog nailsDictionary, skinShadesDictionary, RingsDictionary, backgroundsDictionary,
        nailcolorDictionary, nailDesignDictionary, pattrenDictionary, gemsDictionary, halfNailDictionary,
        ButterflyDictionary, DiamondDictionary, fruitDictionary;
    std::vector<ItemPtr> charactersList;

    void PauseGame();
    void UnPauseGame();
    void SetNailPolishColor(int index);
    void SetRedShadeColor(int index);
    void SetPinkShadeColor(int index);
    void SetOrangeColor(int index);
    void SetYellowShadeColor(int index);
    void SetGreenShadeColor(int index);
    void SetBrownShadeColor(int index);
    void SetBlueShadeColor(int index);
    void SetBrushSize(int size);

    static void Describe(TypeBuilder<GameManager>& t);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SetPaintColorFrom(const std::vector<Color>& palette, int index, const char* setter);
};

}  // namespace zd
