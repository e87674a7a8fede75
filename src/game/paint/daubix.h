#pragma once
// Daubix: the finger painter. It keeps an RGBA byte canvas the size of a texture it creates, changes
// bytes as the player strokes or fills, and at the end of its own Update hands the texture only the
// rows that changed that frame (a clear or an undo hands over the whole canvas at once). The texture
// sits on the object's material and, in the nail studio, on the nail widget, so the nail the player
// paints is the canvas itself. Set-up and binding live in daubix_setup.cpp, touches and strokes in
// daubix_input.cpp, the tools in daubix_tools.cpp.
//
// Buffers (`pixels`, `undoPixels`, `clearPixels`, `maskPixels`, `lockMaskPixels`) are texWidth x
// texHeight x 4 bytes, pixel (x, y) at (texWidth x y + x) x 4, R, G, B, A; row 0 is the bottom row
// (v = 0). That is the texture's own raw layout, so an upload is one copy.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/texture.h"
#include "game/paint/custom_brush.h"
#include "game/paint/pattern_brush.h"
#include "game/paint/region_search.h"

namespace zd {

class UITexture;
class Material;

/// What a touch does.
enum class DrawMode : int32_t { Default = 0, CustomBrush = 1, FloodFill = 2, Pattern = 3 };

template <>
struct EnumNames<DrawMode> {
    static constexpr std::array<const char*, 4> names{"Default", "CustomBrush", "FloodFill", "Pattern"};
};

class Daubix : public Component {
    ZD_COMPONENT("Daubix")
  public:
    static constexpr int kFingerSlots = 20;
    static constexpr int kDefaultCanvasWidth = 222;
    static constexpr int kDefaultCanvasHeight = 436;

    // ---- fields, in declared order ----

    /// Swipe hint over the nail; made inactive each time a round-brush stamp is drawn.
    Ref<GameObject> swipeTxt;

  private:
    /// Camera that turns screen points into rays and world points; found at creation.
    Ref<Camera> paintCamera;

  public:
    bool enableMouse = true;   // forced to false at creation
    bool enableTouch = false;  // forced to true at creation
    /// Ray casts only hit colliders on these layers (all layers unless the scene narrows it).
    int32_t paintLayerMask = -1;
    bool createCanvasMesh = true;
    bool connectBrushStokes = true;
    Color32 paintColor{255, 0, 0, 255};
    /// Divisor of the canvas size for GetCanvasAsTexture and GetScreenshot.
    float resolutionScaler = 1.0f;
    /// Brush radius in canvas pixels.
    int32_t brushSize = 24;
    int32_t brushSizeMin = 1;   // for controls only
    int32_t brushSizeMax = 64;  // for controls only
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    DrawMode drawMode = DrawMode::Default;
    bool useLockArea = false;
    bool useMaskLayerOnly = false;
    bool useThreshold = false;
    uint8_t paintThreshold = 128;

  private:
    std::vector<uint8_t> lockMaskPixels;

  public:
    bool canDrawOnBlack = true;
    /// Screen-pixel offset of the full-screen quad, given for a 480-pixel-high screen.
    Vector2 canvasSizeAdjust{-32, 0};
    /// Material texture property that receives the canvas.
    std::string targetTexture = "_MainTex";
    FilterMode filterMode = FilterMode::Point;
    Color32 clearColor{255, 255, 255, 255};
    bool useMaskImage = false;
    TexturePtr maskTex;
    bool useCustomBrushes = true;  // for controls only
    std::vector<TexturePtr> customBrushes;
    bool useCustomBrushAlpha = true;
    int32_t selectedBrush = 0;

  private:
    // customBrushBytes, customBrushWidth, customBrushHeight, customBrushWidthHalf,
    // texWidthMinusCustomBrushWidth, texHeightMinusCustomBrushHeight, as the stamp kernel reads them.
    paint::CustomBrush customBrush;

  public:
    std::vector<TexturePtr> customPatterns;

  private:
    // patternBrushBytes, customPatternWidth, customPatternHeight.
    paint::CustomPattern customPattern;

  public:
    int32_t selectedPattern = 0;

  private:
    std::vector<uint8_t> undoPixels;

  public:
    bool undoEnabled = false;

  private:
    float scaleAdjust = 1.0f;

  public:
    static constexpr float BASE_WIDTH = 800.0f;
    static constexpr float BASE_HEIGHT = 480.0f;

  private:
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> maskPixels;
    std::vector<uint8_t> clearPixels;
    TexturePtr tex;
    int32_t texWidth = 0;
    int32_t texHeight = 0;
    Touch touch;
    Ref<Camera> cam;
    RaycastHit hit;
    bool wentOutside = false;
    bool usingClearingImage = false;
    Vector2 pixelUV;
    Vector2 pixelUVOld;
    std::vector<Vector2> pixelUVs;
    std::vector<Vector2> pixelUVOlds;

  public:
    /// The buffer changed since the last upload.
    bool textureNeedsUpdate = false;
    bool useNewUI = false;  // cleared at creation; nothing reads it
    /// Hint picture; made inactive on every frame that has a touch.
    Ref<GameObject> hintTexture;
    /// The studio's nail widget that displays the canvas.
    Ref<UITexture> nailTexture;

    // ---- binding and set-up ----

    /// Binds the painter to a nail picture: the canvas becomes a copy of `nailTex` (its size and
    /// bytes), and 0.01 s later the nail widget shows the canvas. A null picture (a nail never
    /// painted) leaves the property empty, so the canvas takes the default size (or the mask's) and
    /// is cleared to `clearColor`: a nail opened blank never shows another nail's paint.
    void AssignNailTexture(TexturePtr nailTex);
    /// Binds the painter to the blank nail, the resource "NailShapes/NailShape1".
    void ReassignNailTexture();
    /// The full set-up: canvas size, quad, texture, buffers, clear, mask, undo, lock, pattern.
    /// Logs its warnings and errors and never stops early; without a renderer or material it logs
    /// an error and leaves the canvas at the default size, unbound.
    void InitializeEverything();

    // ---- clearing and pictures ----

    /// Clears the canvas to the starting picture, or to `clearColor` when there is none; with undo
    /// on, the canvas of before the clear becomes the undo snapshot.
    void ClearImage();
    /// Copies the clearing picture over the canvas and uploads it.
    void ClearImageWithImage();
    /// Reads the picture on the `targetTexture` property into the canvas texture and `clearPixels`.
    void ReadClearingImage();
    /// Reads `maskTex` into `maskPixels`; a missing mask is logged and gives an all-zero mask.
    void ReadMaskImage();

    // ---- controls ----

    /// Logs the new size and sets `brushSize`; no clamping.
    void SetBrushSize(int newSize);
    void SetDrawModeBrush();
    /// Selects the custom brush (value 1).
    void SetDrawModeShapes();
    void SetDrawModeFill();
    void SetDrawModePattern();
    void HideUI();
    void ShowUI();

    /// A separate copy of the canvas, texWidth / resolutionScaler x texHeight / resolutionScaler
    /// (truncated; 1 to 8192 per side; a scaler that is not positive counts as 1), nearest-sampled
    /// when the size differs from the canvas. Null (with an error) before set-up.
    TexturePtr GetCanvasAsTexture();
    /// An RGB copy of the last rendered frame's rectangle from the bottom-left corner, of the size
    /// GetCanvasAsTexture gives; parts outside the frame (or no frame yet) read as black.
    TexturePtr GetScreenshot();

    // ---- strokes ----

    /// One round brush stamp centred on canvas pixel (x, y), clipped to the canvas.
    void DrawCircle(int x, int y);
    /// Pixel (x, y) = paintColor, no blending, no lock test; a pixel outside the canvas is logged.
    void DrawPoint(int x, int y);
    /// The four bytes from byte index `pixel` = paintColor; a bad index is logged.
    void DrawPoint(int pixel);
    /// Round stamps along the line from `start` to `end` (canvas points), not on the start pixel.
    void DrawLine(Vector2 start, Vector2 end);
    /// With undo on: restores the undo snapshot and uploads it at once. Repeatable, no redo.
    void DoUndo();

    // ---- custom brushes and patterns ----

    /// One round stamp copying the pattern, which tiles the canvas from its origin.
    void DrawPatternCircle(int x, int y);
    /// Reads customBrushes[selectedBrush]; an index outside the list or a missing picture is
    /// logged and keeps the previous brush.
    void ReadCurrentCustomBrush();
    /// Reads customPatterns[selectedPattern]; with no pattern there, logs "Problem: No custom
    /// patterns assigned on " + the object's name and keeps the previous pattern.
    void ReadCurrentCustomPattern();

    // ---- read access for the tools and tests ----

    const std::vector<uint8_t>& Pixels() const { return pixels; }
    const std::vector<uint8_t>& LockMaskPixels() const { return lockMaskPixels; }
    int TexWidth() const { return texWidth; }
    int TexHeight() const { return texHeight; }
    /// The canvas texture (the one on the material's `targetTexture` property).
    const TexturePtr& CanvasTexture() const { return tex; }
    /// Rises by one whenever the canvas bytes may have changed (a stamp, a line, a fill, a clear,
    /// a set-up, an undo or a restore), so a watcher can tell a changed canvas without comparing it.
    uint64_t CanvasVersion() const { return canvasVersion_; }
    /// Puts earlier canvas bytes back (the studio's own history): the canvas takes their size
    /// (a new canvas texture, shown on the nail at once, when the size differs) and is uploaded
    /// at once, even while the painter is switched off. False, with an error line, when `bytes`
    /// is not width x height x 4.
    bool RestoreCanvas(const std::vector<uint8_t>& bytes, int width, int height);
    Camera* PaintCamera() const { return paintCamera.get(); }

    static void Describe(TypeBuilder<Daubix>& t);

    /// Called with each painter as it starts: the shared play state, on the floor above, hooks in here
    /// to find its painter when the game's types are registered.
    static void SetOnStarted(std::function<void(Daubix&)> handler);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // set-up (daubix_setup.cpp)
    void BuildCanvasMesh();
    void ChangeNailTexture();
    void UpdateTexture();
    Material* CanvasMaterial() const;
    void NewCanvasTexture(int width, int height);

    // input (daubix_input.cpp)
    void MousePaint();
    void TouchPaint();
    bool RaycastCanvas(Vector2 screenPoint);
    Vector2 HitCanvasPoint() const;
    static paint::CanvasPixel StampCentreOf(Vector2 canvasPoint);
    paint::CanvasPixel SeedOf(Vector2 canvasPoint) const;
    void TakeUndoSnapshot();
    void DrawByMode(Vector2 point, bool skipUnmovedFill, Vector2 previous);
    void DrawLineByMode(Vector2 start, Vector2 end);

    // tools (daubix_tools.cpp)
    void CreateAreaLockMask(int x, int y);
    void LockAreaFill(int x, int y);
    void LockAreaFillMaskOnly(int x, int y);
    void LockAreaFillWithThresholdMaskOnly(int x, int y);
    void LockMaskFillWithThreshold(int x, int y);
    void FloodFill(int x, int y);
    void FloodFillWithTreshold(int x, int y);
    void FloodFillMaskOnly(int x, int y);
    void FloodFillMaskOnlyWithThreshold(int x, int y);
    void FillByFlags(int x, int y);
    void Search(paint::RegionSearch search, int x, int y);
    bool CompareThreshold(uint8_t a, uint8_t b) const;
    void DrawCustomBrush(int px, int py);
    void DrawLineWithBrush(Vector2 start, Vector2 end);
    void DrawLineWithPattern(Vector2 start, Vector2 end);
    paint::Canvas CanvasView();
    paint::BrushSettings Brush() const;

    // A repeated set-up scales the scene's offset afresh instead of the already scaled one: the
    // unscaled value and the last scaled result are kept, and a field that no longer holds that
    // result was written since and counts as a new unscaled value.
    Vector2 unscaledCanvasSizeAdjust;
    Vector2 scaledCanvasSizeAdjust;
    bool canvasSizeAdjustScaled = false;
    uint64_t canvasVersion_ = 0;
};

}  // namespace zd
