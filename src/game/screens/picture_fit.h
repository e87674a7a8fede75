#pragma once
// Shows a picture at its own size, shrunk to `limit` units on its longer side when it is larger.
#include "engine/texture.h"

namespace zd {

class UITexture;

/// Sets the widget's picture, makes it pixel-perfect, then, when the longer side exceeds `limit`,
/// keeps the aspect ratio from that side and sets it to `limit`. Without a picture the widget is
/// left empty and unfitted.
void ShowFitted(UITexture* widget, const TexturePtr& picture, int limit);

}  // namespace zd
