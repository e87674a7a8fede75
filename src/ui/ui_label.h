#pragma once
// A text widget. The text is measured with the renderer's own text layout, so what is measured is
// what is drawn. How text meets the widget's box is the overflow rule:
//   ShrinkContent  wraps at the box width and lowers the font size until the text fits the box
//   ClampContent   wraps at the box width and cuts the text (whole characters) that does not fit
//   ResizeFreely   one line per line of text; the box takes the text's size
//   ResizeHeight   wraps at the box width; the box height takes the text's height
// The layout is worked out again only when the text, font, size, rule or box changes.
#include <array>
#include <string>

#include "engine/field_traits.h"
#include "ui/ui_widget.h"

namespace zd {

enum class UILabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class UILabelAlignment { Left, Center, Right };
enum class UILabelVerticalAlignment { Top, Middle, Bottom };

template <>
struct EnumNames<UILabelOverflow> {
    static constexpr std::array<const char*, 4> names{"ShrinkContent", "ClampContent", "ResizeFreely",
                                                      "ResizeHeight"};
};
template <>
struct EnumNames<UILabelAlignment> {
    static constexpr std::array<const char*, 3> names{"Left", "Center", "Right"};
};
template <>
struct EnumNames<UILabelVerticalAlignment> {
    static constexpr std::array<const char*, 3> names{"Top", "Middle", "Bottom"};
};

class UILabel : public UIWidget {
    ZD_COMPONENT("UILabel")
  public:
    /// UTF-8 text; "\n" breaks lines.
    std::string text;
    /// Font family; characters it lacks come from DejaVu Sans.
    std::string font = "Comfortaa";
    /// Font size in UI units.
    float fontSize = 24;
    UILabelOverflow overflow = UILabelOverflow::ResizeFreely;
    UILabelAlignment alignment = UILabelAlignment::Center;
    UILabelVerticalAlignment verticalAlignment = UILabelVerticalAlignment::Middle;

    static void Describe(TypeBuilder<UILabel>& t);

    /// Works the layout out now if something changed (the draw walker calls it before drawing).
    void UpdateLayout();
    /// The text as it will be drawn: after clamping, and its size and font size after shrinking.
    const std::string& printedText();
    Vector2 printedSize();
    float printedFontSize();

    /// Labels have no picture; their natural size is the text's size.
    void MakePixelPerfect() override;
    void Draw(DrawList& list, const UIDrawContext& ctx) override;

  private:
    struct Key {
        std::string text, font;
        float fontSize = -1, width = -1, height = -1;
        UILabelOverflow overflow{};
    };
    Key laidOut_;
    std::string printedText_;
    Vector2 printedSize_;
    float printedFontSize_ = 0;
};

}  // namespace zd
