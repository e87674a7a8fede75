// Daubix set-up: canvas size, the full-screen quad, the canvas texture and buffers, clearing,
// picture reading, the per-frame upload and copies of the canvas.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "game/paint/daubix.h"
#include "game/paint/picture_source.h"
#include "platform/log.h"

namespace zd {
namespace {

// Bytes of an RGBA buffer; 222 x 436 gives 387168. The sides are widened before multiplying so
// that a large canvas does not overflow int, and a side of zero or less gives an empty buffer.
size_t BufferSize(int width, int height) {
    return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
}

void Fill(std::vector<uint8_t>& buffer, Color32 color) {
    for (size_t i = 0; i + 3 < buffer.size(); i += 4) {
        buffer[i] = color.r;
        buffer[i + 1] = color.g;
        buffer[i + 2] = color.b;
        buffer[i + 3] = color.a;
    }
}

// Searching backwards from position 0 can match only at the start, so this tests the prefix
// without scanning the text.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A side of the canvas copies: the canvas side divided by the scaler, truncated, at least 1 and
// at most 8192 (a tiny scaler must not ask for gigabytes). A scaler that is not positive counts as 1.
int CopySide(int side, float scaler) {
    // Written as a negated comparison so that NaN also counts as not positive.
    if (!(scaler > 0)) scaler = 1.0f;
    const float s = static_cast<float>(side) / scaler;
    // The upper limit is tested on the float, before the cast, because converting a float too
    // large for int is undefined. A side of 222 with scaler 2.5 gives 88.8, so 88.
    return s >= 8192.0f ? 8192 : std::max(1, static_cast<int>(s));
}

}  // namespace

// Looked up afresh on each call; null means no renderer or an empty material slot, and callers
// must test for it.
Material* Daubix::CanvasMaterial() const {
    auto* renderer = GetComponent<Renderer>();
    return renderer ? renderer->material.get() : nullptr;
}

void Daubix::InitializeEverything() {
    const std::string& objectName = gameObject()->name;
    if (enableMouse && enableTouch)
        Log::Warning(
            "You have enabled both Mouse & Touch, that can cause problems. Also UI hiding won't work..");

    // A later set-up (every nail binding) scales the scene's offset again rather than the result
    // of the last scaling; a value written since that scaling counts as a new scene value.
    if (!canvasSizeAdjustScaled || !(canvasSizeAdjust == scaledCanvasSizeAdjust))
        unscaledCanvasSizeAdjust = canvasSizeAdjust;
    const float factor = scaleAdjust * (static_cast<float>(Screen::height()) * 0.0020833334f);
    canvasSizeAdjust = unscaledCanvasSizeAdjust * factor;
    scaledCanvasSizeAdjust = canvasSizeAdjust;
    canvasSizeAdjustScaled = true;

    pixelUVs.assign(kFingerSlots, Vector2{});
    pixelUVOlds.assign(kFingerSlots, Vector2{});

    if (createCanvasMesh) {
        BuildCanvasMesh();
    } else {
        if (connectBrushStokes)
            Log::Warning(
                "Custom mesh used, but connectBrushStokes is enabled, it can cause problems on the mesh "
                "borders "
                "wrapping");
        if (!GetComponent<MeshCollider>())
            Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
        auto* filter = GetComponent<MeshFilter>();
        if (!filter || !filter->mesh)
            Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");
    }

    Material* material = CanvasMaterial();
    if (!material)
        Log::Error("Daubix on '" + objectName +
                   "': no renderer with a material, so the canvas is painted but not shown");

    // Canvas size from the mask picture. A mask dropped before the first set-up leaves no size at
    // all, so the blank canvas size stands in for it.
    bool maskDropped = false;
    if (useMaskImage && (!maskTex || maskTex->width() <= 0 || maskTex->height() <= 0)) {
        Log::Warning("maskImage is not assigned. Setting 'useMaskImage' to false");
        useMaskImage = false;
        maskDropped = true;
    } else if (useMaskImage && material &&
               (StartsWith(material->name, "CanvasWithAlpha") ||
                StartsWith(material->name, "CanvasDefault"))) {
        Log::Warning(
            "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
            "'useMaskImage'");
        Log::Warning(
            "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
            "'useMaskLayerOnly'");
        useMaskLayerOnly = false;
        useMaskImage = false;
        maskTex = nullptr;
        maskDropped = true;
    } else if (useMaskImage) {
        texWidth = maskTex->width();
        texHeight = maskTex->height();
        if (material) material->SetTexture("_MaskTex", maskTex);
    } else {
        texWidth = kDefaultCanvasWidth;
        texHeight = kDefaultCanvasHeight;
    }
    if (maskDropped && (texWidth <= 0 || texHeight <= 0)) {
        texWidth = kDefaultCanvasWidth;
        texHeight = kDefaultCanvasHeight;
    }

    const bool hasProperty = material && material->HasProperty(targetTexture);
    if (material && !hasProperty)
        Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");

    TexturePtr picture = hasProperty ? material->GetTexture(targetTexture) : nullptr;
    if (picture && (picture->width() <= 0 || picture->height() <= 0)) {
        Log::Warning("Daubix on '" + objectName + "': the nail picture '" + picture->name +
                     "' is empty; starting from a blank canvas");
        picture = nullptr;
    }
    if (!picture) {
        // A nail never painted starts blank: clearing to the picture of an earlier binding would
        // show the last nail's (or the last round's) paint on it.
        usingClearingImage = false;
        NewCanvasTexture(texWidth, texHeight);
        if (hasProperty) material->SetTexture(targetTexture, tex);
        pixels.assign(BufferSize(texWidth, texHeight), 0);
    } else {
        usingClearingImage = true;
        texWidth = picture->width();
        texHeight = picture->height();
        pixels.assign(BufferSize(texWidth, texHeight), 0);
        NewCanvasTexture(texWidth, texHeight);
        ReadClearingImage();
        material->SetTexture(targetTexture, tex);
    }

    ClearImage();
    ++canvasVersion_;

    tex->filterMode = filterMode;
    tex->wrapMode = TextureWrapMode::Clamp;

    if (useMaskImage) ReadMaskImage();
    if (undoEnabled) undoPixels = pixels;
    if (useLockArea) lockMaskPixels.assign(BufferSize(texWidth, texHeight), 0);
    if (!customPatterns.empty()) ReadCurrentCustomPattern();
}

// Makes a new texture each time, so the bound picture is copied from and not painted on. The
// caller has to put it on the material.
void Daubix::NewCanvasTexture(int width, int height) {
    tex = std::make_shared<Texture>(width, height, TextureFormat::RGBA32, false);
    tex->name = gameObject()->name + " canvas";
}

// Turns the screen corners into world points and makes a quad of them, so a touch's ray hits the
// canvas at the matching texture coordinate.
void Daubix::BuildCanvasMesh() {
    cam = paintCamera;
    Camera* camera = cam.get();
    if (!camera) {
        Log::Error("Daubix on '" + gameObject()->name + "': no camera to build the canvas quad with");
        return;
    }
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    if (!filter->mesh) filter->mesh = std::make_shared<Mesh>();
    Mesh& mesh = *filter->mesh;
    mesh.Clear();

    // Slightly beyond the near plane, so the quad is not clipped away.
    const float d = camera->nearClipPlane + 0.1f;
    const float ax = canvasSizeAdjust.x, ay = canvasSizeAdjust.y;
    const float w = static_cast<float>(camera->pixelWidth()), h = static_cast<float>(camera->pixelHeight());
    // Bottom left, top left, top right, bottom right. The x offset moves only the right edge,
    // while the y offset shifts the whole quad: with a width of 800 and x of -32 the right edge
    // lies at 768.
    mesh.vertices = {camera->ScreenToWorldPoint({0, ay, d}), camera->ScreenToWorldPoint({0, h + ay, d}),
                     camera->ScreenToWorldPoint({w + ax, h + ay, d}),
                     camera->ScreenToWorldPoint({w + ax, ay, d})};
    // Listed in the order of the vertices. (0, 0) is at the bottom left because buffer row 0 is
    // the bottom row, and HitCanvasPoint multiplies these coordinates by the canvas size.
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    mesh.tangents.assign(4, Vector4{1, 0, 0, -1});

    // A repeated set-up rebuilds the same quad in place, so the collider made the first time is
    // reused instead of piling up one more per binding.
    auto* collider = GetComponent<MeshCollider>();
    if (!collider) collider = gameObject()->AddComponent<MeshCollider>();
    collider->sharedMesh = filter->mesh;
}

void Daubix::ReadClearingImage() {
    Material* material = CanvasMaterial();
    TexturePtr picture = material ? material->GetTexture(targetTexture) : nullptr;
    if (!tex || !picture) {
        Log::Error("Daubix on '" + gameObject()->name + "': no picture on '" + targetTexture +
                   "' to clear with");
        return;
    }
    if (!picture->isReadable) {
        Log::Error("Daubix on '" + gameObject()->name + "': the nail picture '" + picture->name +
                   "' is not readable; the canvas clears to clearColor instead");
        // The canvas texture is left unfilled here; in the set-up, ClearImage then uploads these
        // bytes to it.
        clearPixels.assign(BufferSize(texWidth, texHeight), 0);
        Fill(clearPixels, clearColor);
        return;
    }
    // The two are the same when this is called after the set-up. There is then nothing to copy,
    // and the canvas texture as it stands becomes the clearing picture.
    if (picture != tex)
        for (int y = 0; y < tex->height(); ++y)
            for (int x = 0; x < tex->width(); ++x) tex->SetPixel32(x, y, picture->GetPixel32(x, y));
    tex->Apply(false);
    // Read from the canvas texture and not from the picture, so a clear brings back exactly what
    // the canvas was given.
    clearPixels =
        paint::ReadPictureBytes(paint::SourceOf(*tex), texWidth, texHeight, paint::PixelOrder::Rows);
}

void Daubix::ReadMaskImage() {
    if (!maskTex) {
        Log::Error("Daubix on '" + gameObject()->name + "': no mask picture to read");
        maskPixels.assign(BufferSize(texWidth, texHeight), 0);
        return;
    }
    // Read for the canvas size, so one byte index means the same pixel in the mask and in the
    // canvas.
    maskPixels =
        paint::ReadPictureBytes(paint::SourceOf(*maskTex), texWidth, texHeight, paint::PixelOrder::Rows);
}

void Daubix::ClearImage() {
    if (undoEnabled && !undoPixels.empty()) undoPixels = pixels;
    ++canvasVersion_;
    if (usingClearingImage) {
        ClearImageWithImage();
        return;
    }
    Fill(pixels, clearColor);
    if (tex) {
        tex->LoadRawTextureData(pixels.data(), pixels.size());
        tex->Apply(false);
    }
}

void Daubix::ClearImageWithImage() {
    if (clearPixels.size() != pixels.size()) {
        // A blank binding after a picture binding leaves a clearing picture of another size.
        Log::Warning("Daubix on '" + gameObject()->name +
                     "': the clearing picture does not fit the canvas; clearing to clearColor");
        // The replacement is kept, so later clears of this canvas use the colour without warning
        // again.
        clearPixels.assign(pixels.size(), 0);
        Fill(clearPixels, clearColor);
    }
    // A copy, because clearPixels is needed again for the next clear.
    pixels = clearPixels;
    if (tex) {
        tex->LoadRawTextureData(clearPixels.data(), clearPixels.size());
        tex->Apply(false);
    }
}

void Daubix::UpdateTexture() {
    if (!textureNeedsUpdate) return;
    // Lowered before the work, so a refused upload is not tried and logged again on each frame.
    textureNeedsUpdate = false;
    if (!tex) return;
    if (pixels.size() != tex->byteSize()) {
        tex->LoadRawTextureData(pixels.data(), pixels.size());  // refused, with its error line
        return;
    }
    // Only the rows this frame's strokes changed go to the texture, and the renderer converts
    // just those: the rows that differ from what was uploaded last.
    const size_t row = static_cast<size_t>(tex->width()) * 4;
    const uint8_t* now = pixels.data();
    const uint8_t* shown = tex->data();
    // Narrows the range from both ends. If rows 100 to 109 changed, first becomes 100 and end 110,
    // so 10 rows are sent; changes in rows 5 and 400 alone send everything from 5 to 400.
    int first = 0, end = tex->height();
    while (first < end && std::memcmp(now + row * first, shown + row * first, row) == 0) ++first;
    while (end > first && std::memcmp(now + row * (end - 1), shown + row * (end - 1), row) == 0) --end;
    if (end == first) return;  // the strokes changed nothing (a locked area, say)
    tex->LoadRawTextureRows(now, pixels.size(), first, end - first);
    tex->ApplyRows(first, end - first);
}

TexturePtr Daubix::GetCanvasAsTexture() {
    if (!tex || pixels.empty()) {
        Log::Error("Daubix on '" + gameObject()->name + "': no canvas to copy yet");
        return nullptr;
    }
    if (!(resolutionScaler > 0))
        Log::Warning("Daubix on '" + gameObject()->name + "': resolutionScaler " +
                     std::to_string(resolutionScaler) + " is not positive; copying at full size");
    const int w = CopySide(texWidth, resolutionScaler), h = CopySide(texHeight, resolutionScaler);
    auto copy = std::make_shared<Texture>(w, h, TextureFormat::RGBA32, false);
    copy->name = gameObject()->name + " canvas copy";
    if (w == texWidth && h == texHeight) {
        copy->LoadRawTextureData(pixels.data(), pixels.size());
    } else {
        // Nearest sampling keeps the copy's bytes the canvas's own colours.
        std::vector<uint8_t> out(BufferSize(w, h));
        for (int y = 0; y < h; ++y) {
            // Multiplied in 64 bits to avoid overflow, and divided last. For 436 rows copied to
            // 218, row 10 reads row 20; as y is below h, the result stays below texHeight.
            const int sy = static_cast<int>(static_cast<int64_t>(y) * texHeight / h);
            for (int x = 0; x < w; ++x) {
                const int sx = static_cast<int>(static_cast<int64_t>(x) * texWidth / w);
                std::memcpy(out.data() + (static_cast<size_t>(w) * y + x) * 4,
                            pixels.data() + (static_cast<size_t>(texWidth) * sy + sx) * 4, 4);
            }
        }
        copy->LoadRawTextureData(out.data(), out.size());
    }
    copy->Apply(false);
    return copy;
}

TexturePtr Daubix::GetScreenshot() {
    // Draws the scene again before the capture; without a camera the capture uses whatever frame
    // there is.
    if (Camera* camera = paintCamera.get()) camera->Render();
    const int w = CopySide(texWidth, resolutionScaler), h = CopySide(texHeight, resolutionScaler);
    auto shot = std::make_shared<Texture>(w, h, TextureFormat::RGB24, false);
    shot->name = gameObject()->name + " screenshot";
    const Image frame = Screen::Capture();
    // The frame is stored top row first; screen rows count from the bottom.
    for (int y = 0; y < std::min(h, frame.height); ++y)
        for (int x = 0; x < std::min(w, frame.width); ++x) {
            // Flips the row: in a frame 480 high, screen row 0 is stored row 479. The loop limits
            // keep the index inside a frame smaller than the copy.
            const uint8_t* p =
                frame.rgba.data() + (static_cast<size_t>(frame.height - 1 - y) * frame.width + x) * 4;
            shot->SetPixel32(x, y, {p[0], p[1], p[2], 255});
        }
    shot->Apply(false);
    return shot;
}

}  // namespace zd
