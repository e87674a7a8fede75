/*
 * Sets up the state that screens share and passes colour and brush choices on to the painter.
 * Awake keeps the first object across scene loads, marks later copies for destruction and fills
 * the catalogs and the character list. The colour setters differ only in their palette and meet in
 * SetPaintColorFrom, which checks the painter and the index. OnDestroy tells the end of the game
 * from the removal of a spare copy.
 */
#include "game/core/game_manager.h"

#include "engine/type_registry.h"
#include "game/catalog/data_provider.h"
#include "game/paint/daubix.h"

namespace zd {

// isSoundPaused, the catalogs and charactersList are not registered here, because Awake gives them
// their values.
void GameManager::Describe(TypeBuilder<GameManager>& t) {
    t.Field("characterIndex", &GameManager::characterIndex)
        .Field("daubix", &GameManager::daubix)
        .Field("isPaused", &GameManager::isPaused)
        .Field("handimagename", &GameManager::handimagename)
        .Field("nailPolishColor", &GameManager::nailPolishColor)
        .Field("redPolishColor", &GameManager::redPolishColor)
        .Field("pinkPolishColor", &GameManager::pinkPolishColor)
        .Field("orangePolishColor", &GameManager::orangePolishColor)
        .Field("yellowPolishColor", &GameManager::yellowPolishColor)
        .Field("greenPolishColor", &GameManager::greenPolishColor)
        .Field("brownPolishColor", &GameManager::brownPolishColor)
        .Field("bluePolishColor", &GameManager::bluePolishColor)
        .Field("nailShapeNumber", &GameManager::nailShapeNumber)
        .Field("washingTableSequence", &GameManager::washingTableSequence)
        .Field("previousTappedNail", &GameManager::previousTappedNail)
        .Field("currentlyClickedDepth", &GameManager::currentlyClickedDepth)
        .Method("PauseGame", &GameManager::PauseGame)
        .Method("UnPauseGame", &GameManager::UnPauseGame)
        .Method("SetNailPolishColor", &GameManager::SetNailPolishColor)
        .Method("SetRedShadeColor", &GameManager::SetRedShadeColor)
        .Method("SetPinkShadeColor", &GameManager::SetPinkShadeColor)
        .Method("SetOrangeColor", &GameManager::SetOrangeColor)
        .Method("SetYellowShadeColor", &GameManager::SetYellowShadeColor)
        .Method("SetGreenShadeColor", &GameManager::SetGreenShadeColor)
        .Method("SetBrownShadeColor", &GameManager::SetBrownShadeColor)
        .Method("SetBlueShadeColor", &GameManager::SetBlueShadeColor)
        .Method("SetBrushSize", &GameManager::SetBrushSize);
}

void GameManager::Awake() {
    unDecoratedPattren = nullptr;
    // Tells a later copy from the first object, so that the kept one carries its play state from
    // scene to scene.
    if (!IsLaterCopy(gameObject(), "GameManager"))
        Scene::Current().DontDestroyOnLoad(gameObject());
    else
        Scene::Current().Destroy(gameObject());  // a duplicate; the remaining steps still run on it
    // The reset goes through Instance() and not through this object, because a duplicate also gets
    // here and the flag that counts is the one other code reads. Sound therefore counts as on
    // after each Awake.
    if (GameManager* gm = GameManager::Instance()) gm->isSoundPaused = false;
    // Each assignment replaces a whole catalog, so an item pointer taken from this object before
    // Awake would not belong to the new tables.
    nailDesignDictionary = DataProvider::GetDesignsDictionary();
    nailsDictionary = DataProvider::GetNailsDictionary();
    skinShadesDictionary = DataProvider::GetSkinShadesDictionary();
    RingsDictionary = DataProvider::GetRingsDictionary();
    backgroundsDictionary = DataProvider::GetBackgroundsDictionary();
    nailcolorDictionary = DataProvider::GetNaiColorDictionary();
    pattrenDictionary = DataProvider::GetPattrenDictionary();
    gemsDictionary = DataProvider::GetGemsDictionary();
    fruitDictionary = DataProvider::GetfruitDictionary();
    DiamondDictionary = DataProvider::GetDiamondDictionary();
    halfNailDictionary = DataProvider::GetHalfNailDictionary();
    ButterflyDictionary = DataProvider::GetButterflyDecoDictionary();
    charactersList = DataProvider::GetCharactersList();
}

void GameManager::Start() {
    // handimagename is a registered field, so it may already hold a value; Start replaces that
    // with the first skin picture.
    handimagename = "SkinShade1";
}

void GameManager::OnDestroy() {
    // This object is on its way out; only another "GameManager" object keeps the game going.
    for (GameObject* o : GameObject::FindGameObjectsWithTag("GameManager"))
        if (o != gameObject()) return;
    // Reached only when the tag search finds no object but this one. A duplicate removed by Awake
    // leaves through the return above, since the first object is still there, and so does not mark
    // the game as quitting.
    SetApplicationIsQuitting(true);
}

// The flag and the time scale must change together: the scale stops scaled time, while the flag is
// what the navigation controller checks before it acts on the back key.
void GameManager::PauseGame() {
    isPaused = true;
    Time::SetTimeScale(0);
}

void GameManager::UnPauseGame() {
    isPaused = false;
    Time::SetTimeScale(1);
}

// Common path of the colour setters. The setter name is used only in the error lines, and on
// either failure the painter keeps its present colour.
void GameManager::SetPaintColorFrom(const std::vector<Color>& palette, int index, const char* setter) {
    Daubix* painter = daubix.get();
    if (!painter) {
        Log::Error(std::string("GameManager.") + setter + ": no painting component is set");
        return;
    }
    // The size is cast to int so that the comparison stays signed. A palette of 6 accepts 0 to 5
    // and refuses -1 and 6; an empty palette refuses every index.
    if (index < 0 || index >= static_cast<int>(palette.size())) {
        Log::Error(std::string("GameManager.") + setter + ": colour " + std::to_string(index) +
                   " is outside the palette of " + std::to_string(palette.size()));
        return;
    }
    // The palettes hold Color values while the painter works with Color32, so the choice is
    // converted here.
    painter->paintColor = Color32::FromColor(palette[index]);
}

// This setter and the seven below take just an index, so each can be bound by name to a button.
// The valid range depends on the length of that setter's own palette.
void GameManager::SetNailPolishColor(int i) {
    SetPaintColorFrom(nailPolishColor, i, "SetNailPolishColor");
}
void GameManager::SetRedShadeColor(int i) {
    SetPaintColorFrom(redPolishColor, i, "SetRedShadeColor");
}
void GameManager::SetPinkShadeColor(int i) {
    SetPaintColorFrom(pinkPolishColor, i, "SetPinkShadeColor");
}
void GameManager::SetOrangeColor(int i) {
    SetPaintColorFrom(orangePolishColor, i, "SetOrangeColor");
}
void GameManager::SetYellowShadeColor(int i) {
    SetPaintColorFrom(yellowPolishColor, i, "SetYellowShadeColor");
}
void GameManager::SetGreenShadeColor(int i) {
    SetPaintColorFrom(greenPolishColor, i, "SetGreenShadeColor");
}
void GameManager::SetBrownShadeColor(int i) {
    SetPaintColorFrom(brownPolishColor, i, "SetBrownShadeColor");
}
void GameManager::SetBlueShadeColor(int i) {
    SetPaintColorFrom(bluePolishColor, i, "SetBlueShadeColor");
}

// Needs the painter to be set beforehand, as the colour setters do; the size is handed on
// unchanged and the colour is not touched.
void GameManager::SetBrushSize(int size) {
    if (Daubix* painter = daubix.get())
        painter->brushSize = size;
    else
        Log::Error("GameManager.SetBrushSize: no painting component is set");
}

}  // namespace zd
