/*
 * A failed load is cached like a good one: tried_ keeps a null result from being loaded again on
 * every call.
 */
#include "ui/ui_sprite.h"

#include "engine/resources.h"

namespace zd {

TexturePtr UISprite::picture() const {
    if (!tried_ || loadedName_ != spriteName) {
        tried_ = true;
        loadedName_ = spriteName;
        loaded_ = spriteName.empty() ? nullptr : Resources::LoadTexture(spriteName);
    }
    return loaded_;
}

}  // namespace zd
