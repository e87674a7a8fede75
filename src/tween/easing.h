#pragma once
// The standard Penner easing curves, as pure functions of normalised time.
#include <optional>
#include <span>
#include <string_view>

namespace zd {

/// Every easing curve a tween can use. The names in EaseName() are the ones scene files use.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress for normalised time `t`. `t` is clamped to 0..1 (NaN counts as 0), and the ends are
/// exact for every curve: Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1. Back and Elastic curves leave
/// 0..1 in between. An `Ease` value outside the enumeration evaluates as Linear.
float Evaluate(Ease ease, float t);

/// The curve's name as written in scene files ("OutBack"); "" for a value outside the enumeration.
std::string_view EaseName(Ease ease);

/// The curve with exactly this name (case-sensitive), or nothing for an unknown name; the caller
/// decides how to report it.
std::optional<Ease> EaseFromName(std::string_view name);

/// Every curve, in enumeration order.
std::span<const Ease> AllEases();

}  // namespace zd
