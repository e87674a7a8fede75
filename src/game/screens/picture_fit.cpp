/*
 * Sizes a widget in two steps: it first takes the picture's own size, then the longer side alone
 * is cut to the limit and the aspect mode derives the other.
 */
#include "game/screens/picture_fit.h"

#include "ui/ui_texture.h"

namespace zd {

void ShowFitted(UITexture* widget, const TexturePtr& picture, int limit) {
    if (!widget) return;
    widget->mainTexture = picture;
    if (!picture) return;
    widget->MakePixelPerfect();
    const int w = picture->width(), h = picture->height();
    // With limit 300, a 400 by 600 picture gets height 300 and so width 200; a square one takes
    // the width branch.
    if (h > w && h > limit) {
        widget->keepAspectRatio = AspectRatioSource::BasedOnHeight;
        widget->SetHeight(static_cast<float>(limit));
    } else if (w >= h && w > limit) {
        widget->keepAspectRatio = AspectRatioSource::BasedOnWidth;
        widget->SetWidth(static_cast<float>(limit));
    }
}

}  // namespace zd
