// Daubix: lifecycle, registration, nail binding and the small control operations. The set-up and
// the canvas buffers are in daubix_setup.cpp, strokes in daubix_input.cpp, fills and brushes in
// daubix_tools.cpp.
#include "game/paint/daubix.h"

#include <string>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/type_registry.h"
#include "game/paint/nail_widget.h"
#include "platform/log.h"
#include "ui/ui_texture.h"

namespace zd {

// Registers the painter's fields and methods by name and runs its life from creation to the
// per-frame update. Awake finds the camera, runs the full set-up and leaves touch as the only
// input; after that, Update paints into the byte canvas and then uploads it. Binding a nail puts
// its picture on the material, reruns the set-up, which reads it back from there, and shows the
// result on the widget through a delayed call made by registered name.
void Daubix::Describe(TypeBuilder<Daubix>& t) {
    t.Field("swipeTxt", &Daubix::swipeTxt)
        .Field("enableMouse", &Daubix::enableMouse)
        .Field("enableTouch", &Daubix::enableTouch)
        .Field("paintLayerMask", &Daubix::paintLayerMask)
        .Field("createCanvasMesh", &Daubix::createCanvasMesh)
        .Field("connectBrushStokes", &Daubix::connectBrushStokes)
        .Field("paintColor", &Daubix::paintColor)
        .Field("resolutionScaler", &Daubix::resolutionScaler)
        .Field("brushSize", &Daubix::brushSize)
        .Field("brushSizeMin", &Daubix::brushSizeMin)
        .Field("brushSizeMax", &Daubix::brushSizeMax)
        .Field("useAdditiveColors", &Daubix::useAdditiveColors)
        .Field("brushAlphaStrength", &Daubix::brushAlphaStrength)
        .Field("drawMode", &Daubix::drawMode)
        .Field("useLockArea", &Daubix::useLockArea)
        .Field("useMaskLayerOnly", &Daubix::useMaskLayerOnly)
        .Field("useThreshold", &Daubix::useThreshold)
        .Field("paintThreshold", &Daubix::paintThreshold)
        .Field("canDrawOnBlack", &Daubix::canDrawOnBlack)
        .Field("canvasSizeAdjust", &Daubix::canvasSizeAdjust)
        .Field("targetTexture", &Daubix::targetTexture)
        .Field("filterMode", &Daubix::filterMode)
        .Field("clearColor", &Daubix::clearColor)
        .Field("useMaskImage", &Daubix::useMaskImage)
        .Field("maskTex", &Daubix::maskTex)
        .Field("useCustomBrushes", &Daubix::useCustomBrushes)
        .Field("customBrushes", &Daubix::customBrushes)
        .Field("useCustomBrushAlpha", &Daubix::useCustomBrushAlpha)
        .Field("selectedBrush", &Daubix::selectedBrush)
        .Field("customPatterns", &Daubix::customPatterns)
        .Field("selectedPattern", &Daubix::selectedPattern)
        .Field("undoEnabled", &Daubix::undoEnabled)
        .Field("textureNeedsUpdate", &Daubix::textureNeedsUpdate)
        .Field("useNewUI", &Daubix::useNewUI)
        .Field("hintTexture", &Daubix::hintTexture)
        .Field("nailTexture", &Daubix::nailTexture)
        .Method("InitializeEverything", &Daubix::InitializeEverything)
        .Method("ReassignNailTexture", &Daubix::ReassignNailTexture)
        .Method("ClearImage", &Daubix::ClearImage)
        .Method("ClearImageWithImage", &Daubix::ClearImageWithImage)
        .Method("ReadClearingImage", &Daubix::ReadClearingImage)
        .Method("ReadMaskImage", &Daubix::ReadMaskImage)
        .Method("SetBrushSize", &Daubix::SetBrushSize)
        .Method("SetDrawModeBrush", &Daubix::SetDrawModeBrush)
        .Method("SetDrawModeShapes", &Daubix::SetDrawModeShapes)
        .Method("SetDrawModeFill", &Daubix::SetDrawModeFill)
        .Method("SetDrawModePattern", &Daubix::SetDrawModePattern)
        .Method("HideUI", &Daubix::HideUI)
        .Method("ShowUI", &Daubix::ShowUI)
        .Method("DoUndo", &Daubix::DoUndo)
        .Method("ReadCurrentCustomBrush", &Daubix::ReadCurrentCustomBrush)
        .Method("ReadCurrentCustomPattern", &Daubix::ReadCurrentCustomPattern)
        // Private, reached only by the delayed call after a binding.
        .Method("ChangeNailTexture", &Daubix::ChangeNailTexture);
}

void Daubix::Awake() {
    useNewUI = false;
    // Must come before the set-up, which builds the canvas quad from this camera. Without one, no
    // quad is built and every ray cast reports a miss, but the buffers are still made.
    paintCamera = Ref<Camera>(Scene::Current().FindObjectOfType<Camera>());
    if (!paintCamera)
        Log::Error("Daubix on '" + gameObject()->name +
                   "': no active camera in the scene, so touches cannot reach the canvas");
    InitializeEverything();
    // After the set-up on purpose: it still saw the scene's values of both flags.
    enableMouse = false;
    // From here Update skips MousePaint, and with it the "u" undo key, until enableMouse is set
    // again.
    enableTouch = true;
}

namespace {
// Holds one handler for all painters; being a function-local static, it is constructed on first
// use, whichever caller comes first.
std::function<void(Daubix&)>& OnStarted() {
    static std::function<void(Daubix&)> handler;
    return handler;
}
}  // namespace

// Replaces any earlier handler; an empty function turns the notification off.
void Daubix::SetOnStarted(std::function<void(Daubix&)> handler) {
    OnStarted() = std::move(handler);
}

void Daubix::Start() {
    if (const auto& started = OnStarted()) started(*this);
}

void Daubix::Update() {
    if (enableMouse) MousePaint();
    if (enableTouch) TouchPaint();
    // Runs after the paint routines so that strokes flagged by textureNeedsUpdate reach the
    // texture in the same frame.
    UpdateTexture();
}

// The set-up copies the picture into a new canvas texture and puts that on the property instead,
// so strokes never alter `nailTex` itself. If the material lacks the property, the picture is
// dropped and the canvas starts blank.
void Daubix::AssignNailTexture(TexturePtr nailTex) {
    if (Material* material = CanvasMaterial(); material && material->HasProperty(targetTexture))
        material->SetTexture(targetTexture, std::move(nailTex));
    InitializeEverything();
    // The string must match the name registered in Describe.
    Invoke("ChangeNailTexture", 0.01f);
}

void Daubix::ReassignNailTexture() {
    // `tex` holds the loaded resource only briefly: the set-up inside AssignNailTexture replaces
    // it with a fresh canvas texture.
    tex = Resources::LoadTexture("NailShapes/NailShape1");
    AssignNailTexture(tex);
}

// Reads the material when it runs, so it shows whatever canvas is bound by then. RestoreCanvas
// also calls it directly, without the delay.
void Daubix::ChangeNailTexture() {
    UITexture* widget = nailTexture.get();
    if (!widget) {
        Log::Warning("Daubix on '" + gameObject()->name + "': no nail widget to show the canvas on");
        return;
    }
    paint::ShowMainTexture(*widget, CanvasMaterial());
}

// The size is also the joining distance: at 24, a move of 30 canvas pixels gets a connecting line
// and one of 20 does not.
void Daubix::SetBrushSize(int newSize) {
    Log::Info(std::to_string(newSize));
    brushSize = newSize;
}

void Daubix::SetDrawModeBrush() {
    drawMode = DrawMode::Default;
}
// The set-up loads the current pattern but no custom brush, so ReadCurrentCustomBrush is a
// separate call.
void Daubix::SetDrawModeShapes() {
    drawMode = DrawMode::CustomBrush;
}
// Fills are never joined by lines; a held, unmoving mouse does not refill.
void Daubix::SetDrawModeFill() {
    drawMode = DrawMode::FloodFill;
}
void Daubix::SetDrawModePattern() {
    drawMode = DrawMode::Pattern;
}

// The studio hides its own controls; the painter has none to hide.
void Daubix::HideUI() {}
// Describe takes the address of both empty methods, so they must stay declared and defined.
void Daubix::ShowUI() {}

}  // namespace zd
