/*
 * Measures a label's text under its overflow rule and turns the result into one text draw command.
 * UpdateLayout does the work and caches the printed text, size and font size next to the inputs
 * they came from; the printed getters and Draw call it first, so they read results for the current
 * fields. Under the two Resize rules it also writes the widget's own size, which is why Draw
 * places the widget only after the layout has run.
 */
#include "ui/ui_label.h"

#include <cmath>
#include <vector>

#include "engine/type_registry.h"
#include "render/text_measure.h"

namespace zd {
namespace {

// Byte offsets where each UTF-8 character starts, plus the end.
std::vector<size_t> CharacterEnds(const std::string& s) {
    // Offset 0 is left out, so entry n - 1 is the byte length of the first n characters. For the
    // bytes 61 C3 A9 (two characters) the result is {1, 3}, since A9 continues the character begun
    // at C3. An empty string gives an empty list.
    std::vector<size_t> ends;
    for (size_t i = 1; i <= s.size(); ++i)
        if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ends.push_back(i);
    return ends;
}

// Extra height that still counts as fitting: a box 30 high takes text measured at 30.005 but not
// at 30.02.
constexpr float kFitSlack = 0.01f;

}  // namespace

void UILabel::Describe(TypeBuilder<UILabel>& t) {
    DescribeWidget(t);
    t.Field("text", &UILabel::text)
        .Field("font", &UILabel::font)
        .Field("fontSize", &UILabel::fontSize)
        .Field("overflow", &UILabel::overflow)
        .Field("alignment", &UILabel::alignment)
        .Field("verticalAlignment", &UILabel::verticalAlignment);
}

void UILabel::UpdateLayout() {
    // The box is an input only for the rules that wrap inside it.
    const float boxWidth = overflow != UILabelOverflow::ResizeFreely ? width() : -1;
    // A height the rule does not read is keyed as -1, so the height ResizeHeight sets below does
    // not force another layout.
    const bool usesHeight =
        overflow == UILabelOverflow::ShrinkContent || overflow == UILabelOverflow::ClampContent;
    const float boxHeight = usesHeight ? height() : -1;
    // Compared field by field so an unchanged label costs no copies per frame.
    if (laidOut_.text == text && laidOut_.font == font && laidOut_.fontSize == fontSize &&
        laidOut_.width == boxWidth && laidOut_.height == boxHeight && laidOut_.overflow == overflow)
        return;
    laidOut_ = Key{text, font, fontSize, boxWidth, boxHeight, overflow};

    const float size = fontSize > 0 ? fontSize : 0;
    printedText_ = text;
    printedFontSize_ = size;
    switch (overflow) {
        case UILabelOverflow::ResizeFreely: {
            printedSize_ = MeasureText(text, font, size);
            SetSizeUnconstrained(printedSize_.x, printedSize_.y);
            break;
        }
        case UILabelOverflow::ResizeHeight: {
            printedSize_ = MeasureText(text, font, size, width());
            SetSizeUnconstrained(width(), printedSize_.y);
            // Keyed as it reads after the resize, so the next call compares equal even if the
            // setter adjusted the width.
            laidOut_.width = width();
            break;
        }
        case UILabelOverflow::ShrinkContent: {
            printedSize_ = MeasureText(text, font, size, width());
            if (printedSize_.y <= height() + kFitSlack) break;
            // Largest whole size that fits; 1 when nothing does.
            int lo = 1, hi = static_cast<int>(std::floor(size));
            while (lo < hi) {
                // Rounding up keeps the search moving: with lo 12 and hi 13, mid is 13 and either
                // branch ends the loop, while rounding down would give 12 and could repeat
                // forever. The search relies on the height not falling as the size grows.
                const int mid = (lo + hi + 1) / 2;
                if (MeasureText(text, font, static_cast<float>(mid), width()).y <= height() + kFitSlack)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            printedFontSize_ = static_cast<float>(lo);
            printedSize_ = MeasureText(text, font, printedFontSize_, width());
            break;
        }
        case UILabelOverflow::ClampContent: {
            printedSize_ = MeasureText(text, font, size, width());
            if (printedSize_.y <= height() + kFitSlack) break;
            // Longest run of whole characters that fits the box.
            const std::vector<size_t> ends = CharacterEnds(text);
            // These count characters, not bytes; ending at 0 means not even the first one fits,
            // and the printed text is empty.
            size_t lo = 0, hi = ends.size();
            while (lo < hi) {
                const size_t mid = (lo + hi + 1) / 2;
                if (MeasureText(text.substr(0, ends[mid - 1]), font, size, width()).y <= height() + kFitSlack)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            printedText_ = lo ? text.substr(0, ends[lo - 1]) : std::string();
            printedSize_ = MeasureText(printedText_, font, size, width());
            break;
        }
    }
}

const std::string& UILabel::printedText() {
    UpdateLayout();
    return printedText_;
}

Vector2 UILabel::printedSize() {
    UpdateLayout();
    return printedSize_;
}

float UILabel::printedFontSize() {
    UpdateLayout();
    return printedFontSize_;
}

void UILabel::MakePixelPerfect() {
    // No wrap width is passed whatever the overflow rule, so the box gets the size of the
    // unwrapped text at full font size.
    const Vector2 s = MeasureText(text, font, fontSize > 0 ? fontSize : 0);
    SetSizeUnconstrained(s.x, s.y);
}

void UILabel::Draw(DrawList& list, const UIDrawContext& ctx) {
    UpdateLayout();
    if (printedText_.empty() || !(printedFontSize_ > 0)) return;
    const WidgetPlacement place = PlaceWidget(*this, ctx);
    TextCommand c;
    c.text = printedText_;
    c.font = font;
    c.size = printedFontSize_;
    c.color = {color.r, color.g, color.b, 1};
    c.alpha = ctx.alpha;
    c.alignH = alignment == UILabelAlignment::Left    ? TextAlignH::Left
               : alignment == UILabelAlignment::Right ? TextAlignH::Right
                                                      : TextAlignH::Centre;
    c.alignV = verticalAlignment == UILabelVerticalAlignment::Top      ? TextAlignV::Top
               : verticalAlignment == UILabelVerticalAlignment::Bottom ? TextAlignV::Bottom
                                                                       : TextAlignV::Middle;
    c.width = place.rect.width;
    c.height = place.rect.height;
    // Has to match the measuring: ResizeFreely measured without a width, so its lines must not be
    // wrapped here.
    c.wrap = overflow != UILabelOverflow::ResizeFreely;
    c.transform = place.transform * Affine::Translate(place.rect.x, place.rect.y);
    list.Add(std::move(c));
}

}  // namespace zd
