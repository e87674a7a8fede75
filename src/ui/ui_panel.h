#pragma once
// A draw panel: the layer its widgets draw in. Every widget belongs to the nearest UIPanel on its
// object or above it. Panels draw one after another by depth (ties: the panel made first draws
// first); inside a panel, widgets draw by widget depth (ties: hierarchy order).
//
// Nested panels: a panel below another panel is a layer of its own, ordered with every other panel
// by its own depth, not drawn inside its parent's widgets. It still inherits from the panels above
// it: their alpha multiplies its alpha, and their clipping cuts it (and gates taps on it) as well as
// its own. A disabled UIPanel hides (and stops taps on) its own widgets, not the nested panels.
//
// Clipping: Rectangle cuts everything to the clip rectangle; TextureMask masks it by the alpha of
// `clipTexture` stretched over the clip rectangle (a missing texture clips to the rectangle). The
// clip rectangle is `clipCenter` + `clipOffset`, `clipSize` wide, in the panel's local units; a
// TextureMask with a zero size takes the texture's pixel size. Scroll views and spring moves shift
// `clipOffset` against the panel's own motion so the visible window stays put on screen.
#include <array>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace zd {

enum class UIClipping { None, Rectangle, TextureMask };

template <>
struct EnumNames<UIClipping> {
    static constexpr std::array<const char*, 3> names{"None", "Rectangle", "TextureMask"};
};

class UIPanel : public Component {
    ZD_COMPONENT("UIPanel")
  public:
    /// Draw order among panels: higher draws later (on top).
    int depth = 0;
    /// Multiplies the alpha of every widget inside (and of nested panels). Stored as set.
    float alpha = 1;
    UIClipping clipping = UIClipping::None;
    /// The mask for TextureMask clipping (its alpha is used).
    TexturePtr clipTexture;
    Vector2 clipCenter;
    Vector2 clipSize;
    /// Moves the clip rectangle in local units; scroll views keep it opposite their motion.
    Vector2 clipOffset;

    static void Describe(TypeBuilder<UIPanel>& t);

    /// The clip rectangle in local units (y up, x/y the bottom-left corner) when this panel clips;
    /// false when it does not (no clipping, or a zero-sized rectangle without a mask to size it).
    bool GetClipRect(Rect& out) const;
    /// True when the world point lies inside the clip rectangle, or the panel does not clip.
    bool ClipContains(Vector3 world) const;
    /// Keeps the clip window in place on screen after the panel's object moved by `localMove`
    /// (a change of its local position, in its parent's units).
    void CompensateMove(Vector3 localMove);

    /// The nearest panel at or above `t`'s object (enabled or not); null for none.
    static UIPanel* Find(const Transform* t);
};

}  // namespace zd
