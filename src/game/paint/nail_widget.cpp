/*
 * Hands a widget the material's main texture, or null without one.
 */
#include "game/paint/nail_widget.h"

namespace zd::paint {

void ShowMainTexture(UITexture& widget, const Material* material) {
    widget.mainTexture = material ? material->mainTexture() : nullptr;
}

}  // namespace zd::paint
