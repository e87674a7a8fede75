#pragma once
// The draw walker: turns the scene's UI into the frame's drawing commands.
//
// Order, back to front:
//   * Layers. Every active, enabled UIPanel is a layer; widgets that have no panel above them form
//     one more layer, which sorts as a panel of depth 0 made before all others. Layers draw by panel
//     depth, ties in the order the panels were made. Inside a layer, widgets draw by widget depth,
//     ties in hierarchy order (depth first, parents before children, children in order).
//   * Mesh renderers (2D textured quads) are placed among the layers by render queue: the layers, in
//     the order above, take queues 3000, 3001, 3002 ...; a renderer draws after every layer whose
//     queue is at or below its material's renderQueue. So queue 2999 draws under all UI, 3000 over
//     the first layer, 4000 over nearly everything. Renderers draw when they are enabled, their
//     object is active and on a layer in the UI camera's culling mask, and they have a mesh and a
//     material with a main texture; the texture is mapped by the mesh's texture coordinates.
//
// What a widget draws with: its world matrix (position, rotation about z, scale) through the UI
// camera to frame pixels, its size and pivot, its colour, and its alpha times the alpha of every
// widget and panel above it. Widgets whose alpha comes to 0 or less are skipped before drawing, as
// are widgets with nothing to show. A clipping panel wraps its layer in PushClip/PopClip (nested
// panels are wrapped in their clipping ancestors' clips too, outermost first).
//
// The walker keeps its working lists between frames, and the DrawList keeps its storage, so a steady
// scene does not allocate per widget.
#include "render/draw_list.h"

namespace zd {

/// Clears `list` and fills it with this frame's UI for a frame of frameWidth x frameHeight pixels,
/// seen through the UI camera (UIRoot::FindUICamera; without one, a camera at the origin fitted to
/// the design). Sizes below 1 count as 1.
void BuildDrawList(DrawList& list, int frameWidth, int frameHeight);

}  // namespace zd
