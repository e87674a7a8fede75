#pragma once
// The list of drawing commands the ui layer fills each frame and the compositor draws in order.
// Every command carries an Affine from its local units to frame pixels; rectangles are in local
// units. Local space is read the frame's way: the top row of a picture lies along the rectangle's
// edge at local `y`, so an Affine that flips y flips the picture too.
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"
#include "render/affine.h"

namespace zd {

/// How much of a picture is shown, for fill bars and progress rings.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
/// Where a fill starts. Horizontal: `Right` fills from the right edge, anything else from the left.
/// Vertical: `Bottom` fills from the bottom edge, anything else from the top. Radial: the direction
/// from the centre at which the sweep starts.
enum class FillOrigin { Top, Right, Bottom, Left };

struct ImageFill {
    FillMethod method = FillMethod::None;
    /// Part shown, clamped to 0..1 when drawn (0 draws nothing).
    float amount = 1;
    /// Radial only: the sweep turns clockwise on screen (else counter-clockwise).
    bool clockwise = true;
    FillOrigin origin = FillOrigin::Top;
};

/// A texture stretched over `rect`. A missing or empty texture draws nothing.
struct ImageCommand {
    TexturePtr texture;
    Rect rect;
    Affine transform;
    /// Multiplies the picture's colour; its alpha multiplies `alpha`.
    Color tint = Color::white();
    /// Panel alpha times widget alpha; clamped to 0..1 when drawn.
    float alpha = 1;
    ImageFill fill;
};

enum class TextAlignH { Left, Centre, Right };
enum class TextAlignV { Top, Middle, Bottom };

/// UTF-8 text laid out inside the local box (0, 0, width, height). Text that does not fit overflows
/// the box; invalid UTF-8 is drawn with replacement characters and logged.
struct TextCommand {
    std::string text;
    /// Font family; characters it lacks come from "DejaVu Sans". Empty means "Comfortaa".
    std::string font = "Comfortaa";
    /// Pixel size of the font in local units.
    float size = 24;
    Color color = Color::white();
    float alpha = 1;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    float width = 0, height = 0;
    /// Breaks lines at the box width (at words, or inside a word that is wider than the box).
    bool wrap = false;
    Affine transform;
};

/// A rectangle of one colour, for flashes and fades.
struct RectCommand {
    Rect rect;
    Color color = Color::white();
    float alpha = 1;
    Affine transform;
};

/// Everything drawn until the matching PopClip is masked by `mask`'s alpha stretched over `rect`
/// (nothing shows outside the rectangle), then drawn with `alpha`. A missing mask clips to the
/// rectangle itself. Clips nest.
struct PushClipCommand {
    TexturePtr mask;
    Rect rect;
    Affine transform;
    float alpha = 1;
};

struct PopClipCommand {};

using DrawCommand = std::variant<ImageCommand, TextCommand, RectCommand, PushClipCommand, PopClipCommand>;

/// Commands in drawing order. Clear() keeps the storage, so refilling it each frame does not
/// reallocate once the list has reached its usual size.
class DrawList {
  public:
    void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
    void Clear() { commands_.clear(); }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    const DrawCommand& operator[](size_t i) const { return commands_[i]; }
    auto begin() const { return commands_.begin(); }
    auto end() const { return commands_.end(); }

  private:
    std::vector<DrawCommand> commands_;
};

}  // namespace zd
