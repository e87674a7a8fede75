/*
 * Builds a scene as one JSON string and wraps it in a fixture that loads it before each test and
 * keeps pointers into it. Objects in the text refer to each other by numeric id, so the generated
 * nails and rings and the fixed parts must keep their ids apart. A painting test opens a nail from
 * the hand screen, waits, switches the painter on and sends touches through the engine's input
 * frames. Results are read from the painter's pixel buffer, or from the polish textures and gem
 * holders on the hand, where the studio puts a nail's work when it is applied.
 */
#pragma once
// A whole-hand screen with its five nails and the studio as a child view, wired the way the game's
// panel file wires them, at a 1280 x 720 screen where design pixels are screen pixels. The studio's
// nail (222 x 436) sits at the screen centre; its painter is on layer 8, which the camera does not
// draw, and its hit area is fitted onto that nail. Polish colour k is (8k, 0, 255 - 8k).
#include <string>

#include "engine/scene.h"
#include "game/core/game_manager.h"
#include "game/game_fixture.h"
#include "game/paint/daubix.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/isolated_finger_panel.h"
#include "ui/ui_texture.h"

namespace zd::test {

// Nails use ids between 101 and 144, rings 160 to 163, and the written-out objects 20, 30, 170 to
// 174 and 200 upwards. A new object needs an id outside these.
inline std::string HandStudioScene() {
    std::string colours;
    // The extra 0.25 keeps each channel on its whole number after to_string cuts it to six
    // decimals. For k = 2, 16 / 255 would print as 0.062745, which times 255 is 15.99998 and could
    // truncate to 15; 16.25 / 255 prints as 0.063725 and gives 16.2499, so 16 either way.
    for (int k = 0; k < 32; ++k)
        colours += (k ? "," : "") + std::string("[") + std::to_string((k * 8 + 0.25) / 255.0) + ",0," +
                   std::to_string((255 - k * 8 + 0.25) / 255.0) + ",1]";
    std::string nails, nailRefs, polishRefs, patternRefs, gemRefs;
    for (int j = 0; j < 5; ++j) {
        // Nail 3, for example, gets 131 for the shape, 132 for the polish, 133 for the pattern and
        // 134 for the gem holder. The order of the shape's children matters as well: tests reach
        // Design as GetChild(4), so a child inserted before it would break them.
        const int b = 100 + 10 * j;
        auto id = [b](int k) { return std::to_string(b + k); };
        // The leading comma is needed because the nails are appended after NailGuide in the
        // parent's list. At scale 0.4 a nail is 88.8 wide, so neighbours 200 apart do not overlap.
        nails +=
            R"(,{"name":"NailPanel)" + std::to_string(j) + R"(","position":[)" +
            std::to_string(-400 + 200 * j) +
            R"(,-200],"scale":[0.4,0.4,1],"components":[{"type":"UIPanel","fields":{"depth":2,
            "clipping":"TextureMask","clipTexture":"shapeBig/0","clipSize":[222,436]}}],"children":[
          {"id":)" +
            id(1) + R"(,"name":"Shape","components":[{"type":"UITexture","fields":{"width":222,"height":436,
              "depth":1,"mainTexture":"shapeBig/0"}}],"children":[
            {"id":)" +
            id(2) +
            R"(,"name":"Polish","components":[{"type":"UITexture","fields":{"width":222,"height":436,"depth":2}}]},
            {"id":)" +
            id(3) +
            R"(,"name":"Pattern","components":[{"type":"UITexture","fields":{"width":222,"height":436,"depth":3}}]},
            {"id":)" +
            id(4) + R"(,"name":"Gems","children":[{"name":"GemContainer"}]},
            {"name":"Hit","components":[{"type":"BoxCollider","fields":{"size":[222,436,0]}}]},
            {"name":"Design","components":[{"type":"UITexture","fields":{"width":222,"height":436,"depth":5}}]}]}]})";
        const std::string sep = j ? "," : "";
        nailRefs += sep + R"({"ref":)" + id(1) + "}";
        polishRefs += sep + R"({"ref":)" + id(2) + "}";
        patternRefs += sep + R"({"ref":)" + id(3) + "}";
        gemRefs += sep + R"({"ref":)" + id(4) + "}";
    }
    std::string rings, ringRefs;
    // Sparkle must stay the ring's first child and start inactive, since a test checks through
    // GetChild(0) that putting a ring on switches it on.
    for (int k = 0; k < 4; ++k) {
        rings += R"(,{"id":)" + std::to_string(160 + k) + R"(,"name":"Ring)" + std::to_string(k) +
                 R"(","components":[{"type":"UITexture"}],"children":[{"name":"Sparkle","active":false,
                 "components":[{"type":"ParticleSystem"}]}]})";
        ringRefs += (k ? "," : "") + std::string(R"({"ref":)") + std::to_string(160 + k) + "}";
    }
    // Layer 8 is the bit 256: cullingMask -257 is every bit except that one, and paintLayerMask
    // 256 is that one alone. An orthographicSize of 360 is half the screen height of 720, which
    // makes one unit one pixel. The shade's name, 5, selects its colour, (40, 0, 215).
    return R"({
  "materials": {"Canvas": {"properties": ["_MainTex"], "renderQueue": 2000}},
  "objects": [
    {"name":"UI Root","components":[{"type":"UIRoot"}],"children":[
      {"name":"Camera","tag":"Camera","components":[{"type":"Camera","fields":{"orthographicSize":360,
         "cullingMask":-257}},{"type":"UIEventSystem"}]}]},
    {"name":"GameManager","tag":"GameManager","components":[{"type":"GameManager",
       "fields":{"nailPolishColor":[)" +
           colours + R"(]}}]},
    {"id":20,"name":"Hand","components":[{"type":"UIPanel","fields":{"depth":1}},
      {"type":"HandDecorationPanel","fields":{"state":"HandDecorationPanel",
        "screenTextures":[{"ref":171},{"ref":170}],
        "nailContainer":[)" +
           nailRefs + R"(],"NailTexture":[)" + polishRefs + R"(],"PattrenTexture":[)" + patternRefs +
           R"(],
        "gemParent":[)" +
           gemRefs + R"(],"fingerContainer":[)" + ringRefs + R"(],
        "isolatedFingerScene":{"ref":200},"CompletePanelThings":{"ref":30},"nailPainter":{"ref":220},
        "nextBtn":{"ref":172},"guid":{"ref":173},"nailsGuid":{"ref":174}}}],
     "children":[
      {"id":30,"name":"CompletePanelThings","components":[{"type":"UIWidget"}],"children":[
        {"id":170,"name":"Skin","components":[{"type":"UITexture"}]},
        {"id":171,"name":"Background","components":[{"type":"UITexture"}]},
        {"id":172,"name":"Next","active":false},
        {"id":173,"name":"RingGuide","active":false},
        {"id":174,"name":"NailGuide","active":false})" +
           nails + rings + R"(]},
      {"id":200,"name":"Studio","active":false,"components":[{"type":"UIPanel","fields":{"depth":10}},
        {"type":"IsolatedFingerPanel","fields":{"state":"IsolatedFingerPanel",
          "fingerTxt":{"ref":202},"fingerNail":{"ref":204},"nailPanelTexture":{"ref":205},"Pattren":{"ref":206},
          "screenTextures":[{"ref":207}],"gemContainerParent":{"ref":208},"panningObject":{"ref":209},
          "preview":{"ref":210},"preview1":{"ref":211},"colorShadesGrid":{"ref":212},
          "NextButton":{"ref":172},"currentPanel":{"ref":201},"handDecorationPanel":{"ref":30},
          "daubix":{"ref":220},"daubixPainting":{"ref":220},"gem":{"ref":230},"gem1":{"ref":231}}}],
       "children":[
        {"id":201,"name":"Content","children":[
          {"id":202,"name":"Finger","components":[{"type":"UITexture","fields":{"width":300,"height":700}}]},
          {"id":203,"name":"NailClip","components":[{"type":"UIPanel","fields":{"depth":11,"clipping":"TextureMask",
              "clipSize":[222,436]}}],"children":[
            {"id":204,"name":"FingerNail","components":[{"type":"UITexture","fields":{"width":222,"height":436,"depth":1}}]},
            {"id":205,"name":"StudioNail","components":[{"type":"UITexture","fields":{"width":222,"height":436,"depth":2}}]},
            {"id":206,"name":"StudioPattern","components":[{"type":"UITexture","fields":{"width":222,"height":436,"depth":3}}]},
            {"id":207,"name":"Art","components":[{"type":"UITexture","fields":{"depth":4}}]},
            {"id":208,"name":"GemParent"}]},
          {"id":209,"name":"Panning","active":false},
          {"id":210,"name":"Preview","active":false,"components":[{"type":"UITexture"}]},
          {"id":211,"name":"Preview1","active":false,"components":[{"type":"UITexture"}]},
          {"id":212,"name":"Shades","active":false,"children":[{"id":214,"name":"5"}]}]},
        {"id":220,"name":"Painter","layer":8,"components":[
          {"type":"MeshFilter","fields":{"mesh":"empty"}},
          {"type":"MeshRenderer","fields":{"material":"Canvas"}},
          {"type":"MeshCollider"},
          {"type":"Daubix","fields":{"nailTexture":{"ref":205},"paintLayerMask":256,"brushSize":6,
             "createCanvasMesh":false,"undoEnabled":true,"useAdditiveColors":false}},
          {"type":"NailPaintArea","fields":{"nail":{"ref":205}}}]}]},
      {"id":230,"name":"GemTemplate","tag":"gem","active":false,"components":[
        {"type":"UITexture","fields":{"width":60,"height":60,"mainTexture":"decore1/0"}},
        {"type":"BoxCollider","fields":{"size":[60,60,0]}}]},
      {"id":231,"name":"DiamondTemplate","tag":"gem1","active":false,"components":[
        {"type":"UITexture","fields":{"width":60,"height":60,"mainTexture":"Gems/0"}},
        {"type":"BoxCollider","fields":{"size":[60,60,0]}}]}
    ]}
  ]})";
}

class HandStudioTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Load(HandStudioScene());
        Frames(1);
        hand = Scene::Current().FindObjectOfType<HandDecorationPanel>();
        gm = GameManager::Instance();
        // A fatal failure here stops SetUp before hand is dereferenced, and GoogleTest then skips
        // the test body.
        ASSERT_NE(hand, nullptr);
        studioObject = hand->isolatedFingerScene.get();
        painter = hand->nailPainter.get();
    }
    IsolatedFingerPanel* Studio() const { return studioObject->GetComponent<IsolatedFingerPanel>(); }
    /// Opens nail k, waits out the fade's first frames, and switches painting on with colour `colour`.
    void OpenAndPaintWith(int k, int colour) {
        hand->OpenNail(std::to_string(k));
        Frames(25);  // past the painter's switch-off at 0.3 s
        // This has to follow the wait: switched on any sooner, the painter would be turned off
        // again by the delayed switch-off and taps would leave no paint.
        Studio()->EnableDaubixScript();
        gm->SetNailPolishColor(colour);
    }
    /// One tap at screen point (x, y), pixels from the bottom-left.
    static void Tap(float x, float y) {
        // A tap takes two engine frames, the touch beginning in one and ending at the same point
        // in the next, so the stroke is finished when Tap returns.
        InputFrame down;
        down.touches.push_back({0, TouchPhase::Began, x, y});
        Engine::Get().Frame(1.0f / 60, down);
        InputFrame up;
        up.touches.push_back({0, TouchPhase::Ended, x, y});
        Engine::Get().Frame(1.0f / 60, up);
    }
    /// The canvas pixel (x, y), bottom row 0.
    Color32 CanvasAt(int x, int y) const {
        const auto& px = painter->Pixels();
        // Pixels are four bytes each, stored row by row. On the 222 wide canvas, pixel (111, 218)
        // starts at (222 * 218 + 111) * 4 = 194028. Nothing checks the range, so x and y must lie
        // inside the canvas.
        const size_t i = (static_cast<size_t>(painter->TexWidth()) * y + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // The texture on this widget is null until work has been applied to nail k, as the scene gives
    // it none.
    UITexture* Polish(int k) const { return hand->NailTexture[k].get(); }
    // Opening nail k moves its GemContainer to the studio, so this holder has its child back only
    // after the work is applied.
    Transform* Holder(int k) const { return hand->gemParent[k]->transform(); }

    // The scene owns all four objects; the fixture only points at them, and SetUp fills the
    // pointers again for each test.
    HandDecorationPanel* hand = nullptr;
    GameManager* gm = nullptr;
    GameObject* studioObject = nullptr;
    Daubix* painter = nullptr;
};

}  // namespace zd::test
