#pragma once
// A widget that shows a picture resource by name: `spriteName` is a resource path ("button_sound",
// "Lock") loaded with Resources::LoadTexture the first time it is drawn or measured, and kept until
// the name changes. A missing resource draws nothing (the resource store logs one warning).
#include <string>

#include "engine/texture.h"
#include "ui/ui_picture_widget.h"

namespace zd {

class UISprite : public UIPictureWidget {
    ZD_COMPONENT("UISprite")
  public:
    std::string spriteName;

    static void Describe(TypeBuilder<UISprite>& t) {
        DescribePicture(t);
        t.Picture("spriteName", &UISprite::spriteName);
    }

    /// The picture for the current name (loaded on first use); null when missing or unnamed.
    TexturePtr picture() const override;

  private:
    mutable std::string loadedName_;
    mutable TexturePtr loaded_;
    mutable bool tried_ = false;
};

}  // namespace zd
