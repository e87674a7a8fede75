#pragma once
// The base of everything the ui draws: a rectangle of width x height UI units placed on its object
// by its pivot, with a depth (draw order inside its panel) and a colour whose alpha is the widget
// alpha. A plain UIWidget draws nothing; it groups its children, and its alpha multiplies theirs.
#include <array>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "engine/type_registry.h"
#include "render/affine.h"
#include "render/draw_list.h"

namespace zd {

class UIPanel;

/// Which point of the rectangle sits on the object's position.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

template <>
struct EnumNames<Pivot> {
    static constexpr std::array<const char*, 9> names{
        "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"};
};

/// Which side follows the other when a size is set: Free keeps both as set (and remembers their
/// ratio), BasedOnWidth derives the height from the width, BasedOnHeight the width from the height.
enum class AspectRatioSource { Free, BasedOnWidth, BasedOnHeight };

template <>
struct EnumNames<AspectRatioSource> {
    static constexpr std::array<const char*, 3> names{"Free", "BasedOnWidth", "BasedOnHeight"};
};

/// What the draw walker hands a widget when it draws.
struct UIDrawContext {
    /// The widget's local units (y up, origin at its object's position) to frame pixels (y down).
    Affine toFrame;
    /// The widget's own alpha times the alpha of every widget and panel above it.
    float alpha = 1;
};

class UIWidget : public Component {
    ZD_COMPONENT("UIWidget")
  public:
    Pivot pivot = Pivot::Center;
    /// Draw order inside the panel: higher draws later (on top); ties keep hierarchy order.
    int depth = 0;
    /// Tint; its alpha is the widget alpha.
    Color color = Color::white();
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;

    static void Describe(TypeBuilder<UIWidget>& t) { DescribeWidget(t); }
    /// Registers the widget fields on a derived type's builder.
    template <class T>
    static void DescribeWidget(TypeBuilder<T>& t) {
        t.Size("width", &UIWidget::width_)
            .Size("height", &UIWidget::height_)
            .Field("aspectRatio", &UIWidget::aspectRatio_)
            .Field("keepAspectRatio", &UIWidget::keepAspectRatio)
            .Field("pivot", &UIWidget::pivot)
            .Field("depth", &UIWidget::depth)
            .Field("color", &UIWidget::color)
            .Method("MakePixelPerfect", &UIWidget::MakePixelPerfect);
    }

    float width() const { return width_; }
    float height() const { return height_; }
    /// Width divided by height, kept by BasedOnWidth and BasedOnHeight.
    float aspectRatio() const { return aspectRatio_; }
    /// Sets the width; BasedOnWidth then derives the height, BasedOnHeight re-derives the width from
    /// the height (so the call changes nothing), Free remembers the new ratio. Negative or
    /// non-finite sizes are refused with a warning.
    void SetWidth(float w);
    /// As SetWidth, for the height.
    void SetHeight(float h);
    /// Both sides at once, then the aspect rule (BasedOnWidth keeps the width, BasedOnHeight the height).
    void SetDimensions(float w, float h);
    /// Sets the ratio kept by the aspect rule and applies it at once. Ratios that are not above 0
    /// are refused with a warning.
    void SetAspectRatio(float ratio);

    /// The widget alpha, stored exactly as set (not clamped: game code adds to it step by step).
    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    /// The pivot as a share of the size: (0, 0) is the bottom-left corner, (1, 1) the top-right.
    Vector2 pivotOffset() const;
    /// The rectangle in local units, y up: x, y is its bottom-left corner.
    Rect localRect() const;
    /// The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> worldCorners() const;

    /// The picture the widget shows, if any (textures and sprites); null otherwise.
    virtual TexturePtr picture() const { return nullptr; }
    /// Sets the size to the picture's pixel size (and remembers its ratio). Without a picture
    /// nothing changes.
    virtual void MakePixelPerfect();

    /// Adds this widget's drawing commands. The base widget draws nothing.
    virtual void Draw(DrawList& list, const UIDrawContext& ctx);

    /// The panel the widget draws in: the nearest UIPanel on its object or an ancestor (enabled or
    /// not); null when there is none.
    UIPanel* panel() const;

  protected:
    /// Sets both sides as they are, without the aspect rule (labels size themselves to their text).
    void SetSizeUnconstrained(float w, float h);

    void Awake() final;
    /// Set-up for derived widgets, run from Awake after the loaded sizes are made consistent.
    virtual void OnWidgetAwake() {}

  private:
    void ApplyAspect();

    float width_ = 100;
    float height_ = 100;
    float aspectRatio_ = 1;
};

/// The transform and rectangle a draw command needs to cover the widget's rectangle the right way
/// up: draw commands read local space y down, so the widget's y-up space is flipped first.
struct WidgetPlacement {
    Affine transform;
    Rect rect;
};
WidgetPlacement PlaceWidget(const UIWidget& w, const UIDrawContext& ctx);

}  // namespace zd
