/*
 * Compares studio looks and keeps them on a bounded stack, where Push drops the oldest look beyond
 * the limit and Pop hands back the newest.
 */
#include "game/screens/studio_history.h"

namespace zd {

bool DecorationLook::SameAs(const DecorationLook& o) const {
    return object.get() == o.object.get() && tag == o.tag && picture == o.picture && position == o.position &&
           angles == o.angles && width == o.width && height == o.height;
}

bool StudioLook::SameAs(const StudioLook& o) const {
    if (art != o.art || !(artPosition == o.artPosition) || artWidth != o.artWidth ||
        artHeight != o.artHeight || pattern != o.pattern || decorations.size() != o.decorations.size())
        return false;
    for (size_t k = 0; k < decorations.size(); ++k)
        if (!decorations[k].SameAs(o.decorations[k])) return false;
    // One shared buffer, or none on both sides, settles it without reading a byte. Past the next
    // check both pointers are set, so dereferencing them is valid.
    if (canvas == o.canvas) return true;
    if (!canvas || !o.canvas) return false;
    return canvasWidth == o.canvasWidth && canvasHeight == o.canvasHeight && *canvas == *o.canvas;
}

void StudioHistory::Push(StudioLook look) {
    steps_.push_back(std::move(look));
    while (steps_.size() > kSteps) steps_.pop_front();
}

std::optional<StudioLook> StudioHistory::Pop() {
    if (steps_.empty()) return std::nullopt;
    // Moved out first, because pop_back destroys the element.
    StudioLook look = std::move(steps_.back());
    steps_.pop_back();
    return look;
}

}  // namespace zd
