#pragma once
// The painter's eight region searches: the four area-lock builders the component runs at a stroke
// start when the area lock is on, and the four flood fills it runs in the fill draw mode. All
// eight are one search that differs only by a row of rules (source buffer, refusal, match test,
// action).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "game/paint/canvas.h"

namespace zd::paint {

/// The eight searches, named as the painter names them.
enum class RegionSearch {
    LockAreaFill,
    LockAreaFillMaskOnly,
    LockAreaFillWithThresholdMaskOnly,
    LockMaskFillWithThreshold,
    FloodFill,
    FloodFillWithTreshold,
    FloodFillMaskOnly,
    FloodFillMaskOnlyWithThreshold,
};

/// The painter fields the searches read.
struct RegionSettings {
    Color32 paintColor{255, 0, 0, 255};
    /// Largest per-channel difference that still counts as the same colour.
    uint8_t paintThreshold = 128;
    /// Allow a search that starts on opaque black (or, for the mask fills, on the alpha they refuse).
    bool canDrawOnBlack = true;
};

/// The area-lock search the component's flags pick (`CreateAreaLockMask`).
RegionSearch LockSearchFor(bool useThreshold, bool useMaskLayerOnly);
/// The flood fill the component's flags pick in the fill draw mode.
RegionSearch FillSearchFor(bool useThreshold, bool useMaskLayerOnly);

/// True when |a - b| <= paintThreshold.
bool CompareThreshold(uint8_t a, uint8_t b, uint8_t paintThreshold);

/// Runs `search` from the seed pixel (x, y).
///
/// H = the seed's colour in the source (the canvas `canvas.pixels`, or `maskPixels` for the
/// MaskOnly members). If H is refused, nothing changes. Otherwise the searches that keep a
/// visited mask replace `lockMaskPixels` by a new all-zero buffer of the canvas size, and every
/// pixel of the 4-connected region of matching colour around the seed gets the member's action
/// (lock byte = 1, paint = `DrawPoint`, or both). The seed itself is acted on only when one of
/// its neighbours matches, so a region of one pixel is left unchanged. The result is exactly
/// that of the breadth-first search with two queues; the pixels are visited in spans instead.
///
/// Returns false when nothing ran: the seed colour was refused, the seed lies outside the
/// canvas, or a buffer is too small (those two logged as errors). The searches never set the
/// component's upload flag.
bool SearchRegion(RegionSearch search, Canvas canvas, std::span<const uint8_t> maskPixels,
                  std::vector<uint8_t>& lockMaskPixels, const RegionSettings& settings, int x, int y);

}  // namespace zd::paint
