#pragma once
// The studio's nail widget shows the painter's canvas by holding the canvas texture itself, so
// every upload shows on the nail without further calls. Two components put a renderer's texture
// there (the painter after a nail binding, and the render-queue helper that shows a renderer in the
// UI); both go through this one function.
#include "engine/material.h"
#include "ui/ui_texture.h"

namespace zd::paint {

/// `widget` shows the main texture ("_MainTex") of `material`; with no material it shows nothing.
void ShowMainTexture(UITexture& widget, const Material* material);

}  // namespace zd::paint
