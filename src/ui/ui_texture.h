#pragma once
// A widget that shows a texture object: a loaded picture, or a texture made by code (the painter's
// live canvas is shown by setting it as `mainTexture`; its uploads show without further calls).
#include "engine/texture.h"
#include "ui/ui_picture_widget.h"

namespace zd {

class UITexture : public UIPictureWidget {
    ZD_COMPONENT("UITexture")
  public:
    /// The texture shown; none draws nothing.
    TexturePtr mainTexture;

    static void Describe(TypeBuilder<UITexture>& t) {
        DescribePicture(t);
        t.Field("mainTexture", &UITexture::mainTexture);
    }

    TexturePtr picture() const override { return mainTexture; }
};

}  // namespace zd
