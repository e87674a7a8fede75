// Daubix tools beyond the round brush: the area lock, the four fills, the custom brush and the
// pattern brush, and the readers of their pictures. The pixel work is the paint kernels'; this
// file picks the kernel the flags ask for and hands it the component's buffers.
#include <string>

#include "engine/game_object.h"
#include "game/paint/daubix.h"
#include "game/paint/picture_source.h"
#include "platform/log.h"

namespace zd {

// Built anew for each call from the current buffer and size, so a kernel works on the pixels as
// they are now.
paint::Canvas Daubix::CanvasView() {
    return paint::Canvas{pixels, texWidth, texHeight};
}

// Gathered once per tool call, so the stamps of one line share the same size, colour and flags.
paint::BrushSettings Daubix::Brush() const {
    paint::BrushSettings b;
    b.paintColor = paintColor;
    b.brushSize = brushSize;
    b.useAdditiveColors = useAdditiveColors;
    b.brushAlphaStrength = brushAlphaStrength;
    b.useCustomBrushAlpha = useCustomBrushAlpha;
    b.useLockArea = useLockArea;
    b.lockMaskPixels = lockMaskPixels;
    return b;
}

// The lock tools and the fills meet here. Both masks are passed whatever the search is, and
// `search` alone tells the kernel which variant to run. The rules are filled by position, so their
// order must match the fields of RegionSettings.
void Daubix::Search(paint::RegionSearch search, int x, int y) {
    const paint::RegionSettings rules{paintColor, paintThreshold, canDrawOnBlack};
    paint::SearchRegion(search, CanvasView(), maskPixels, lockMaskPixels, rules, x, y);
}

void Daubix::CreateAreaLockMask(int x, int y) {
    Search(paint::LockSearchFor(useThreshold, useMaskLayerOnly), x, y);
}

// Takes the same two flags as CreateAreaLockMask but maps them to a fill, so one pair of settings
// steers both tools.
void Daubix::FillByFlags(int x, int y) {
    Search(paint::FillSearchFor(useThreshold, useMaskLayerOnly), x, y);
}

// This and the wrappers below name their search outright, so useThreshold and useMaskLayerOnly
// have no effect on them.
void Daubix::LockAreaFill(int x, int y) {
    Search(paint::RegionSearch::LockAreaFill, x, y);
}
void Daubix::LockAreaFillMaskOnly(int x, int y) {
    Search(paint::RegionSearch::LockAreaFillMaskOnly, x, y);
}
void Daubix::LockAreaFillWithThresholdMaskOnly(int x, int y) {
    Search(paint::RegionSearch::LockAreaFillWithThresholdMaskOnly, x, y);
}
void Daubix::LockMaskFillWithThreshold(int x, int y) {
    Search(paint::RegionSearch::LockMaskFillWithThreshold, x, y);
}
void Daubix::FloodFill(int x, int y) {
    Search(paint::RegionSearch::FloodFill, x, y);
}
void Daubix::FloodFillWithTreshold(int x, int y) {
    Search(paint::RegionSearch::FloodFillWithTreshold, x, y);
}
void Daubix::FloodFillMaskOnly(int x, int y) {
    Search(paint::RegionSearch::FloodFillMaskOnly, x, y);
}
void Daubix::FloodFillMaskOnlyWithThreshold(int x, int y) {
    Search(paint::RegionSearch::FloodFillMaskOnlyWithThreshold, x, y);
}

bool Daubix::CompareThreshold(uint8_t a, uint8_t b) const {
    return paint::CompareThreshold(a, b, paintThreshold);
}

// Stamps the picture already held in customBrush; changing selectedBrush alone does not change
// what is drawn.
void Daubix::DrawCustomBrush(int px, int py) {
    paint::DrawCustomBrush(CanvasView(), Brush(), customBrush, px, py);
}

void Daubix::DrawLineWithBrush(Vector2 start, Vector2 end) {
    paint::DrawLineWithBrush(CanvasView(), Brush(), customBrush, start, end);
}

// Nothing is drawn while useAdditiveColors is on or customPattern is still empty, because the
// stamp returns early in both cases.
void Daubix::DrawPatternCircle(int x, int y) {
    paint::DrawPatternCircle(CanvasView(), Brush(), customPattern, x, y);
}

void Daubix::DrawLineWithPattern(Vector2 start, Vector2 end) {
    paint::DrawLineWithPattern(CanvasView(), Brush(), customPattern, start, end);
}

void Daubix::ReadCurrentCustomBrush() {
    // The size is cast to int so that the comparison stays signed. With three pictures, indices 0
    // to 2 pass, while -1 and 3 give a null picture, as does an empty slot in the list.
    const bool inList = selectedBrush >= 0 && selectedBrush < static_cast<int>(customBrushes.size());
    const Texture* picture = inList ? customBrushes[static_cast<size_t>(selectedBrush)].get() : nullptr;
    if (!picture) {
        Log::Error("Daubix on '" + gameObject()->name + "': no custom brush picture at index " +
                   std::to_string(selectedBrush) + "; keeping the current brush");
        // Leaving before the assignment below is what keeps the previous brush usable.
        return;
    }
    // The canvas size goes in along with the picture's own size, which the pattern reader does not
    // need.
    customBrush = paint::ReadCurrentCustomBrush(paint::SourceOf(*picture), picture->width(),
                                                picture->height(), texWidth, texHeight);
}

void Daubix::ReadCurrentCustomPattern() {
    const bool inList = selectedPattern >= 0 && selectedPattern < static_cast<int>(customPatterns.size());
    const Texture* picture = inList ? customPatterns[static_cast<size_t>(selectedPattern)].get() : nullptr;
    // Covers an index outside the list as well as an empty slot; customPattern then keeps its
    // earlier contents.
    if (!picture) {
        Log::Error("Problem: No custom patterns assigned on " + gameObject()->name);
        return;
    }
    customPattern =
        paint::ReadCurrentCustomPattern(paint::SourceOf(*picture), picture->width(), picture->height());
}

}  // namespace zd
