// Daubix strokes: the mouse and touch routines of the per-frame update, the round brush and its
// joining line, and undo.
#include <limits>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/material.h"
#include "engine/physics.h"
#include "game/paint/daubix.h"
#include "game/paint/round_brush.h"
#include "platform/log.h"

namespace zd {

bool Daubix::RaycastCanvas(Vector2 screenPoint) {
    Camera* camera = paintCamera.get();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return Physics::Raycast(ray, hit, std::numeric_limits<float>::infinity(), paintLayerMask);
}

Vector2 Daubix::HitCanvasPoint() const {
    return {hit.textureCoord.x * static_cast<float>(texWidth),
            hit.textureCoord.y * static_cast<float>(texHeight)};
}

// A stamp is centred on the stroke point's own pixel, even one past the edge (texture coordinate
// exactly 1, or outside 0..1 on a custom mesh): the stamp clips to the canvas pixel by pixel, so
// only the part of it that overlaps the canvas is painted.
paint::CanvasPixel Daubix::StampCentreOf(Vector2 canvasPoint) {
    return {paint::TruncateToInt(canvasPoint.x), paint::TruncateToInt(canvasPoint.y)};
}

// A fill or lock seed must name a canvas pixel to read, so a point past the edge seeds at the
// nearest column or row instead.
paint::CanvasPixel Daubix::SeedOf(Vector2 canvasPoint) const {
    return paint::ClampToCanvas(canvasPoint, texWidth, texHeight);
}

void Daubix::TakeUndoSnapshot() {
    if (undoEnabled) undoPixels = pixels;
}

void Daubix::DrawByMode(Vector2 point, bool skipUnmovedFill, Vector2 previous) {
    const paint::CanvasPixel p = StampCentreOf(point);
    switch (drawMode) {
        case DrawMode::Default:
            DrawCircle(p.x, p.y);
            if (GameObject* swipe = swipeTxt.get()) swipe->SetActive(false);
            break;
        case DrawMode::CustomBrush:
            DrawCustomBrush(p.x, p.y);
            break;
        case DrawMode::FloodFill:
            if (!skipUnmovedFill || (previous - point).sqrMagnitude() >= 1e-10f) {
                const paint::CanvasPixel seed = SeedOf(point);
                FillByFlags(seed.x, seed.y);
            }
            break;
        case DrawMode::Pattern:
            DrawPatternCircle(p.x, p.y);
            break;
    }
    textureNeedsUpdate = true;
    ++canvasVersion_;
}

void Daubix::DrawLineByMode(Vector2 start, Vector2 end) {
    switch (drawMode) {
        case DrawMode::Default:
            DrawLine(start, end);
            break;
        case DrawMode::CustomBrush:
            DrawLineWithBrush(start, end);
            break;
        case DrawMode::Pattern:
            DrawLineWithPattern(start, end);
            break;
        case DrawMode::FloodFill:
            break;
    }
    textureNeedsUpdate = true;
    ++canvasVersion_;
}

void Daubix::MousePaint() {
    if (Input::GetKeyDown("u")) DoUndo();
    const bool down = Input::GetMouseButtonDown(0);
    const Vector2 mouse = Input::mousePosition();

    if (down) {
        TakeUndoSnapshot();
        if (useLockArea) {
            if (!RaycastCanvas(mouse)) return;
            const paint::CanvasPixel p = SeedOf(HitCanvasPoint());
            CreateAreaLockMask(p.x, p.y);
        }
    }
    if (Input::GetMouseButton(0)) {
        if (!RaycastCanvas(mouse)) {
            wentOutside = true;
            return;
        }
        pixelUVOld = pixelUV;
        pixelUV = HitCanvasPoint();
        // Coming back onto the canvas resumes the stroke without a line across the gap.
        if (wentOutside) {
            pixelUVOld = pixelUV;
            wentOutside = false;
        }
        DrawByMode(pixelUV, true, pixelUVOld);
    }
    if (down) {
        if (!RaycastCanvas(mouse)) return;
        pixelUVOld = pixelUV;  // a new stroke is never joined to the end of the last one
    }
    if (connectBrushStokes && Vector2::Distance(pixelUV, pixelUVOld) > static_cast<float>(brushSize)) {
        DrawLineByMode(pixelUVOld, pixelUV);
        pixelUVOld = pixelUV;
    }
}

void Daubix::TouchPaint() {
    const int count = Input::touchCount();
    if (count > 0)
        if (GameObject* hint = hintTexture.get()) hint->SetActive(false);

    for (int i = 0; i < count; ++i) {
        touch = Input::GetTouch(i);
        const int f = touch.fingerId;
        // Only finger ids 0..19 have stroke slots; any other touch is ignored rather than written
        // past the arrays.
        if (f < 0 || f >= kFingerSlots) continue;
        Vector2& uv = pixelUVs[f];
        Vector2& uvOld = pixelUVOlds[f];
        const bool began = touch.phase == TouchPhase::Began;

        if (began) {
            TakeUndoSnapshot();
            if (useLockArea) {
                if (!RaycastCanvas(touch.position)) {
                    wentOutside = true;
                    return;
                }
                uv = HitCanvasPoint();
                if (wentOutside) {
                    uvOld = uv;
                    wentOutside = false;
                }
                const paint::CanvasPixel p = SeedOf(uv);
                CreateAreaLockMask(p.x, p.y);
            }
        }
        if (began || touch.phase == TouchPhase::Moved) {
            if (RaycastCanvas(touch.position)) {
                uvOld = uv;
                uv = HitCanvasPoint();
                DrawByMode(uv, false, uvOld);
            }
        }
        if (began) uvOld = uv;
        if (connectBrushStokes && Vector2::Distance(uv, uvOld) > static_cast<float>(brushSize)) {
            DrawLineByMode(uvOld, uv);
            uvOld = uv;
        }
    }
}

void Daubix::DrawCircle(int x, int y) {
    paint::DrawCircle(CanvasView(), Brush(), x, y);
}

void Daubix::DrawPoint(int x, int y) {
    paint::DrawPoint(CanvasView(), paintColor, x, y);
}

void Daubix::DrawPoint(int pixel) {
    paint::DrawPoint(CanvasView(), paintColor, static_cast<int64_t>(pixel));
}

void Daubix::DrawLine(Vector2 start, Vector2 end) {
    paint::DrawLine(CanvasView(), Brush(), start, end);
}

void Daubix::DoUndo() {
    if (!undoEnabled) return;
    if (undoPixels.size() != pixels.size()) return;  // no snapshot of this canvas yet
    pixels = undoPixels;
    ++canvasVersion_;
    if (tex) {
        tex->LoadRawTextureData(undoPixels.data(), undoPixels.size());
        tex->Apply(false);
    }
}

bool Daubix::RestoreCanvas(const std::vector<uint8_t>& bytes, int width, int height) {
    if (width <= 0 || height <= 0 ||
        bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Daubix on '" + gameObject()->name + "': the canvas to restore is not " +
                   std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    if (width != texWidth || height != texHeight || !tex) {
        // The finger reset binds the blank nail, which may have another size than the canvas the
        // history kept: the restored canvas gets a texture of its own size, shown at once.
        texWidth = width;
        texHeight = height;
        NewCanvasTexture(width, height);
        tex->filterMode = filterMode;
        tex->wrapMode = TextureWrapMode::Clamp;
        if (Material* material = CanvasMaterial(); material && material->HasProperty(targetTexture))
            material->SetTexture(targetTexture, tex);
        tex->LoadRawTextureData(bytes.data(), bytes.size());
        tex->Apply(false);
        if (undoEnabled) undoPixels = bytes;
        if (useLockArea) lockMaskPixels.assign(bytes.size(), 0);
        ChangeNailTexture();
    }
    pixels = bytes;
    // Uploaded at once, as an undo is: the painter may be switched off (a decoration tab) and
    // then gets no update to upload it in.
    if (tex) {
        tex->LoadRawTextureData(pixels.data(), pixels.size());
        tex->Apply(false);
    }
    ++canvasVersion_;
    return true;
}

}  // namespace zd
